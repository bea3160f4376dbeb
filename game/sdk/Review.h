#pragma once
// Asks the store's review service to show its rating prompt. One flow at a time: request,
// then launch with what the request gave. Worker threads poll each operation's done flag
// every 200 ms and hand the next step back to the main thread through the dispatcher. An
// operation that has not finished after 30 s of polling ends the flow with one error, so a
// store that never answers cannot block later requests.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "services/review/StoreReview.h"

namespace Lumbrook {

class Review {
public:
    static constexpr std::chrono::milliseconds kPollInterval{200};
    static constexpr int kGiveUpPolls = 150;  // 30 s of polling

    // Main thread. Returns at once; while a flow runs only warns.
    static void RequestReview();
    static bool IsWorking() { return _isWorking; }

    // What the pollers wait between two looks (tests hand in one that returns at once). Set
    // it while no flow runs.
    using PollSleep = std::function<void(std::chrono::milliseconds)>;
    static void SetPollSleep(PollSleep sleep);
    // Waits for the pollers to finish (tests).
    static void JoinWorkers();
    // A fresh process (tests): pollers stopped, the flag cleared.
    static void ResetState();

private:
    static void ShowReview();
    static void OnRequestDone(std::shared_ptr<services::ReviewOperation> request, bool finished);
    static void OnLaunchDone(std::shared_ptr<services::ReviewOperation> launch, bool finished);
    static void Poll(std::shared_ptr<services::ReviewOperation> op, const char* waitingLine,
                     void (*resume)(std::shared_ptr<services::ReviewOperation>, bool));

    static inline bool _isWorking = false;
};

}  // namespace Lumbrook
