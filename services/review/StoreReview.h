#pragma once
// The store's in-app review service: ask for a review flow, then launch it with what the
// request returned. Both are operations that finish later; their done flag may be set on any
// thread, so callers poll it (it is atomic) and read the rest only once it is set.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/common/Delivery.h"

namespace services {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, StoreNotFound = 3 };

// "NoError", "ErrorRequestingFlow", ...; a number outside the four as its digits.
std::string ReviewErrorCodeName(ReviewErrorCode code);

// What a finished request hands to the launch.
struct ReviewInfo {
    std::string token;
};

class ReviewOperation {
public:
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Valid once IsDone.
    ReviewErrorCode Error() const { return error; }
    const ReviewInfo& Result() const { return result; }

    // Sets the outcome, then the done flag; once only.
    void Complete(ReviewErrorCode code, ReviewInfo info = {});

private:
    std::atomic<bool> done{false};
    std::once_flag once;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo result;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static IStoreReview& Current();
    static void SetCurrent(std::shared_ptr<IStoreReview> review);
};

// Offline stand-in: each operation finishes without error on a worker thread after `delay`
// seconds of real time; the launch logs that the store would show its prompt now.
class EmbeddedStoreReview : public IStoreReview {
public:
    explicit EmbeddedStoreReview(double delaySeconds = 0.3) : delay(delaySeconds) {}
    ~EmbeddedStoreReview() override { workers.JoinAll(); }
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    std::shared_ptr<ReviewOperation> FinishLater(ReviewInfo info);
    double delay;
    WorkerThreads workers;
};

// Test double: records every call ("RequestReviewFlow", "LaunchReviewFlow <token>"); a test
// chooses each operation's result code and who sets its done flag: inside the call, a worker
// thread, a later frame, or nobody until Complete*. Safe from any thread.
class FakeStoreReview : public IStoreReview {
public:
    ~FakeStoreReview() override { workers.JoinAll(); }
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    // Finishes the operations held back with Delivery::Never.
    void CompleteRequest();
    void CompleteLaunch();
    void JoinWorkers() { workers.JoinAll(); }
    std::vector<std::string> Calls() const;

    std::atomic<ReviewErrorCode> requestResult{ReviewErrorCode::NoError};
    std::atomic<ReviewErrorCode> launchResult{ReviewErrorCode::NoError};
    Delivery requestDelivery = Delivery::Synchronous;
    Delivery launchDelivery = Delivery::Synchronous;

private:
    std::shared_ptr<ReviewOperation> Start(std::string call, Delivery how, ReviewErrorCode code,
                                           std::shared_ptr<ReviewOperation>& held);
    void CompleteHeld(std::shared_ptr<ReviewOperation>& held, const ReviewErrorCode& code);
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::shared_ptr<ReviewOperation> heldRequest, heldLaunch;
    ReviewErrorCode heldRequestCode{}, heldLaunchCode{};
    WorkerThreads workers;
};

}  // namespace services
