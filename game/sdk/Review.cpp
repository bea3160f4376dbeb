/*
 * Runs the store review as a chain of steps: RequestReview, ShowReview, a poll, OnRequestDone, a
 * second poll, OnLaunchDone. Workers only wait on an operation; the steps themselves run on the
 * main thread, which is why _isWorking can be a plain bool. Each way a step can end the flow
 * clears that flag. The pollers share one process-wide state holding the stop flag, the wake
 * signal and the threads.
 */
#include "game/sdk/Review.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"

using services::ReviewErrorCode;
using services::ReviewOperation;

namespace Lumbrook {

namespace {

// The mutex guards stopping, and wake announces its change. Workers use both, so they are joined
// before the members are destroyed.
struct Pollers {
    // The process is ending: a poller still waiting stops at once.
    ~Pollers() {
        {
            // The lock is released before the join: a waking poller needs this mutex to leave
            // Wait, so joining while holding it would deadlock.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        workers.JoinAll();
    }
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Review::PollSleep sleep;
    services::WorkerThreads workers;
};

Pollers& State() {
    static Pollers p;
    return p;
}

// Sleeps the interval unless the pollers are being stopped; false then.
bool Wait(std::chrono::milliseconds interval) {
    Pollers& p = State();
    if (p.sleep) {
        // A sleep that was handed in cannot be woken early, so the stop flag is read after it
        // returns.
        p.sleep(interval);
        std::lock_guard<std::mutex> lock(p.mutex);
        return !p.stopping;
    }
    std::unique_lock<std::mutex> lock(p.mutex);
    // wait_for returns the predicate, true once stopping, hence the negation. The predicate is
    // also tested before waiting, so a stop set earlier is not missed.
    return !p.wake.wait_for(lock, interval, [&p] { return p.stopping; });
}

}  // namespace

void Review::SetPollSleep(PollSleep sleep) { State().sleep = std::move(sleep); }

void Review::JoinWorkers() { State().workers.JoinAll(); }

void Review::ResetState() {
    Pollers& p = State();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.stopping = true;
    }
    p.wake.notify_all();
    p.workers.JoinAll();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        // Cleared only after the join; any sooner and a poller could miss the stop and carry on.
        p.stopping = false;
    }
    _isWorking = false;
}

void Review::RequestReview() {
    if (_isWorking) {
        OstranaLogger::Warn("Review is already working");
        return;
    }
    ShowReview();
}

void Review::ShowReview() {
    // Set before Poll, because a null operation resumes at once and clears the flag within that
    // call. Setting it afterwards would leave it stuck on.
    _isWorking = true;
    // Made here, on the main thread, so the pollers' hand-back has a drain to land in.
    MainThreadDispatcher::Instance();
    OstranaSettings::GetLogLevel();
    Poll(services::IStoreReview::Current().RequestReviewFlow(), "Waiting for review flow operation to finish",
         &Review::OnRequestDone);
}

void Review::Poll(std::shared_ptr<ReviewOperation> op, const char* waitingLine,
                  void (*resume)(std::shared_ptr<ReviewOperation>, bool)) {
    // The steps test finished before touching the operation, so passing null with false is fine.
    if (!op) {
        resume(nullptr, false);
        return;
    }
    State().workers.Run([op, waitingLine, resume] {
        int polls = 0;
        while (!op->IsDone() && polls < kGiveUpPolls) {
            OstranaLogger::Info(waitingLine);
            // Nothing is handed back in this case, so the flag stays set until ResetState clears
            // it.
            if (!Wait(kPollInterval)) return;  // the process is ending the flow
            ++polls;
        }
        // Asked again after the loop, so an operation that completes during the last interval
        // still counts as finished.
        const bool finished = op->IsDone();
        // The captured shared_ptr keeps the operation alive until the main thread has run the
        // step.
        MainThreadDispatcher::Enqueue([op, finished, resume] { resume(op, finished); });
    });
}

void Review::OnRequestDone(std::shared_ptr<ReviewOperation> request, bool finished) {
    if (!finished) {
        OstranaLogger::Error("The review flow request did not finish in 30 seconds; giving up");
        _isWorking = false;
        return;
    }
    if (request->Error() != ReviewErrorCode::NoError) {
        OstranaLogger::Error(services::ReviewErrorCodeName(request->Error()));
        _isWorking = false;
        return;
    }
    Poll(services::IStoreReview::Current().LaunchReviewFlow(request->Result()),
         "Waiting for launch flow operation to finish", &Review::OnLaunchDone);
}

void Review::OnLaunchDone(std::shared_ptr<ReviewOperation> launch, bool finished) {
    if (!finished) {
        OstranaLogger::Error("The review flow launch did not finish in 30 seconds; giving up");
    } else if (launch->Error() != ReviewErrorCode::NoError) {
        OstranaLogger::Error(services::ReviewErrorCodeName(launch->Error()));
    }
    _isWorking = false;
}

}  // namespace Lumbrook
