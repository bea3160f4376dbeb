#include "game/foundation/TaskUtil.h"

#include <cmath>

#include "engine/core/Log.h"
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
    m.tokenSource = onlyDestroy ? CancellationSource::Linked({CancellationToken::OnDestroyed(owner)})
                                : CancellationSource::Linked({CancellationToken::OnDestroyed(owner),
                                                              CancellationToken::OnDeactivated(owner)});
    m.token = m.tokenSource->Token();
    m.hasSource = true;
    return true;
}

std::shared_ptr<TaskUtil::DelayTaskMethod> TaskUtil::TaskDelay(Component* owner, float time, Action task, bool onlyDestroy) {
    auto m = std::make_shared<DelayTaskMethod>();
    if (!Bind(*m, owner, onlyDestroy)) return m;
    DelayRoutine(m, time, std::move(task)).Forget();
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
