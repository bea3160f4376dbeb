#pragma once
// Timers and loops owned by a component. Each ends by itself when its work is done, on
// Kill(), when the owner's scene object is destroyed and, unless only destruction is asked
// for, when that object is deactivated (disabling the owner component alone does not end
// it). A wait of d seconds lasts round-half-even(d * 1000) ms of scaled time, is checked once
// per frame and never ends in the frame that began it. The routine runs synchronously
// inside the factory call up to its first wait.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

class TaskUtil {
public:
    class TaskMethod {
    public:
        virtual ~TaskMethod() = default;
        // Once only; safe from inside the timer's own action and after it ended.
        void Kill();
        bool IsKill() const { return isKill; }
        engine::Component* GetOwner() const { return owner.Get(); }
        const engine::CancellationToken& Token() const { return token; }

    protected:
        friend class TaskUtil;
        engine::Ref<engine::Component> owner;
        bool isKill = false;
        bool hasSource = false;
        std::optional<engine::CancellationSource> tokenSource;  // made by the binding, not before
        engine::CancellationToken token;
    };
    class DelayTaskMethod : public TaskMethod {};
    class WhileTaskMethod : public TaskMethod {
    public:
        float GetIntervalTime() const { return intervalTime; }
        void SetIntervalTime(float interval) {
            if (interval != intervalTime) intervalTime = interval;
        }

    private:
        friend class TaskUtil;
        float intervalTime = 0;
    };
    class WaitUntilTaskMethod : public TaskMethod {};
    class ForTaskMethod : public TaskMethod {};
    template <class T>
    class CollectionTaskMethod : public TaskMethod {
    public:
        std::vector<T> collection;
    };

    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    static std::shared_ptr<DelayTaskMethod> TaskDelay(engine::Component* owner, float time, Action task,
                                                      bool onlyDestroy = false);
    static std::shared_ptr<WhileTaskMethod> TaskWhile(engine::Component* owner, float interval, float startDelay,
                                                      Action task, Condition condition = nullptr,
                                                      bool onlyDestroy = false);
    static std::shared_ptr<WaitUntilTaskMethod> TaskWaitUntil(engine::Component* owner, Action task,
                                                              Condition condition, bool onlyDestroy = false);
    static std::shared_ptr<ForTaskMethod> TaskFor(engine::Component* owner, float interval, int startValue,
                                                  int endValue, int iterator, std::function<void(int)> task,
                                                  bool onlyDestroy = false);
    template <class T>
    static std::shared_ptr<CollectionTaskMethod<T>> TaskCollection(engine::Component* owner, float interval,
                                                                   std::vector<T> collection,
                                                                   std::function<void(const T&, int)> task,
                                                                   bool onlyDestroy = false) {
        auto m = std::make_shared<CollectionTaskMethod<T>>();
        m->collection = std::move(collection);
        if (!Bind(*m, owner, onlyDestroy)) return m;
        CollectionRoutine<T>(m, interval, std::move(task)).Forget();
        return m;
    }

    // d seconds as whole milliseconds of the wait.
    static int WaitMs(float seconds);

private:
    class DelayCall;
    static bool Bind(TaskMethod& m, engine::Component* owner, bool onlyDestroy);
    // A negative wait is an error of the wait itself; the task library reports it.
    static engine::WaitAwaiter Wait(const TaskMethod& m, float seconds) {
        return engine::Wait::DelayMs(seconds < 0 ? -1 : WaitMs(seconds), m.token);
    }
    static engine::Task DelayRoutine(std::shared_ptr<DelayTaskMethod> m, float time, Action task);
    static engine::Task WhileRoutine(std::shared_ptr<WhileTaskMethod> m, float startDelay, Action task, Condition condition);
    static engine::Task WaitUntilRoutine(std::shared_ptr<WaitUntilTaskMethod> m, Action task, Condition condition);
    static engine::Task ForRoutine(std::shared_ptr<ForTaskMethod> m, float interval, int startValue, int endValue,
                                   int iterator, std::function<void(int)> task);
    template <class T>
    static engine::Task CollectionRoutine(std::shared_ptr<CollectionTaskMethod<T>> m, float interval,
                                          std::function<void(const T&, int)> task) {
        int index = 0;
        for (const T& e : m->collection) {
            if (task) task(e, index);
            if (m->isKill) co_return;
            co_await Wait(*m, interval);
            ++index;
        }
        m->Kill();
    }
};
