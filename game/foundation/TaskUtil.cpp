#include "game/foundation/TaskUtil.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"

using namespace engine;

void TaskUtil::TaskMethod::Kill() {
    if (isKill) return;
    isKill = true;
    if (hasSource) {
        tokenSource->Cancel();
        hasSource = false;
    }
}

int TaskUtil::WaitMs(float seconds) { return engine::Wait::SecondsToMs(seconds); }

bool TaskUtil::Bind(TaskMethod& m, Component* owner, bool onlyDestroy) {
    if (!owner) {
        Log::Error("TaskUtil: a timer needs an owner component");
        m.isKill = true;
        return false;
    }
    m.owner = Ref<Component>(owner);
    // Timers are made many times a second (floating texts, hit effects): the linked source
    // is itself the hand-cancelled one, so one shared state and no list on the heap.
    // The deactivation signal fires on destruction too: one watched signal either way.
    m.tokenSource = CancellationSource::Linked(
        {onlyDestroy ? CancellationToken::OnDestroyed(owner) : CancellationToken::OnDeactivated(owner)});
    m.token = m.tokenSource->Token();
    m.hasSource = true;
    return true;
}

namespace {

// Blocks of one size kept for reuse: a delay's record and its shared handle are made and
// dropped many times a second (every floating text, every hit effect).
template <size_t Size>
struct FreeList {
    static constexpr size_t kKeep = 256;
    void* blocks[kKeep];
    size_t count = 0;
    ~FreeList() {
        while (count) ::operator delete(blocks[--count]);
    }
    void* Take() { return count ? blocks[--count] : ::operator new(Size); }
    void Give(void* p) {
        if (count < kKeep)
            blocks[count++] = p;
        else
            ::operator delete(p);
    }
};
template <size_t Size>
FreeList<Size>& FreeBlocks() {
    thread_local FreeList<Size> list;
    return list;
}

template <class T>
struct ReusedAllocator {
    using value_type = T;
    ReusedAllocator() = default;
    template <class U>
    ReusedAllocator(const ReusedAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(FreeBlocks<sizeof(T)>().Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) return ::operator delete(p);
        FreeBlocks<sizeof(T)>().Give(p);
    }
    template <class U>
    bool operator==(const ReusedAllocator<U>&) const { return true; }
};

}  // namespace

// A delay as a call of the scheduler rather than a routine: no frame to make, nothing on
// the heap once warm. It keeps the routine's ways: cancelled by the token, the action is
// not run; due, the method is killed first and then the action runs, its exception logged.
class TaskUtil::DelayCall final : public engine::ScheduledCall {
public:
    DelayCall(std::shared_ptr<DelayTaskMethod> m, Action task) : method(std::move(m)), task(std::move(task)) {}
    static void* operator new(size_t) { return FreeBlocks<sizeof(DelayCall)>().Take(); }
    static void operator delete(void* p) { FreeBlocks<sizeof(DelayCall)>().Give(p); }

    void Fire() override {
        std::shared_ptr<DelayTaskMethod> m = std::move(method);
        Action run = std::move(task);
        delete this;
        m->Kill();  // already ended while its action runs
        if (!run) return;
        try {
            run();
        } catch (const std::exception& e) {
            Log::Exception("Task", e);
        } catch (...) {
            Log::Exception("Task");
        }
    }
    void Drop() override { delete this; }

private:
    ~DelayCall() = default;
    std::shared_ptr<DelayTaskMethod> method;
    Action task;
};

std::shared_ptr<TaskUtil::DelayTaskMethod> TaskUtil::TaskDelay(Component* owner, float time, Action task, bool onlyDestroy) {
    auto m = std::allocate_shared<DelayTaskMethod>(ReusedAllocator<DelayTaskMethod>());
    if (!Bind(*m, owner, onlyDestroy)) return m;
    // A negative delay or no world: the routine, which reports the bad wait.
    if (!(time >= 0) || !World::HasCurrent()) {
        DelayRoutine(m, time, std::move(task)).Forget();
        return m;
    }
    CancellationToken token = m->token;
    World::Current().GetSystem<TaskScheduler>().Schedule(new DelayCall(m, std::move(task)), WaitMs(time),
                                                         std::move(token));
    return m;
}

Task TaskUtil::DelayRoutine(std::shared_ptr<DelayTaskMethod> m, float time, Action task) {
    co_await Wait(*m, time);
    m->Kill();  // already ended while its action runs
    if (task) task();
}

std::shared_ptr<TaskUtil::WhileTaskMethod> TaskUtil::TaskWhile(Component* owner, float interval, float startDelay,
                                                               Action task, Condition condition, bool onlyDestroy) {
    auto m = std::make_shared<WhileTaskMethod>();
    m->intervalTime = interval;
    if (!Bind(*m, owner, onlyDestroy)) return m;
    WhileRoutine(m, startDelay, std::move(task), std::move(condition)).Forget();
    return m;
}

Task TaskUtil::WhileRoutine(std::shared_ptr<WhileTaskMethod> m, float startDelay, Action task, Condition condition) {
    if (startDelay > 0) co_await Wait(*m, startDelay);
    for (;;) {
        if (condition && !condition()) {
            m->Kill();
            co_return;
        }
        if (task) task();
        if (m->isKill) co_return;
        co_await Wait(*m, m->intervalTime);
    }
}

std::shared_ptr<TaskUtil::WaitUntilTaskMethod> TaskUtil::TaskWaitUntil(Component* owner, Action task, Condition condition,
                                                                       bool onlyDestroy) {
    auto m = std::make_shared<WaitUntilTaskMethod>();
    if (!Bind(*m, owner, onlyDestroy)) return m;
    WaitUntilRoutine(m, std::move(task), std::move(condition)).Forget();
    return m;
}

Task TaskUtil::WaitUntilRoutine(std::shared_ptr<WaitUntilTaskMethod> m, Action task, Condition condition) {
    // Checked once per frame from the next frame on, never inside the factory call.
    co_await engine::Wait::Until(condition ? condition : Condition([] { return true; }), m->token);
    m->Kill();
    if (task) task();
}

std::shared_ptr<TaskUtil::ForTaskMethod> TaskUtil::TaskFor(Component* owner, float interval, int startValue, int endValue,
                                                           int iterator, std::function<void(int)> task, bool onlyDestroy) {
    auto m = std::make_shared<ForTaskMethod>();
    if (!Bind(*m, owner, onlyDestroy)) return m;
    ForRoutine(m, interval, startValue, endValue, iterator, std::move(task)).Forget();
    return m;
}

Task TaskUtil::ForRoutine(std::shared_ptr<ForTaskMethod> m, float interval, int startValue, int endValue, int iterator,
                          std::function<void(int)> task) {
    for (int i = startValue; i < endValue; i += iterator) {
        if (task) task(i);
        if (m->isKill) co_return;
        co_await Wait(*m, interval);
    }
    m->Kill();
}
