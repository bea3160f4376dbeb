#include "services/review/StoreReview.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace services {

namespace {
std::shared_ptr<IStoreReview>& Slot() {
    static std::shared_ptr<IStoreReview> s;
    return s;
}
}  // namespace

std::string ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
        case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    }
    return std::to_string(static_cast<int>(code));
}

void ReviewOperation::Complete(ReviewErrorCode code, ReviewInfo info) {
    std::call_once(once, [&] {
        error = code;
        result = std::move(info);
        done.store(true, std::memory_order_release);
    });
}

IStoreReview& IStoreReview::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedStoreReview>();
    return *Slot();
}
void IStoreReview::SetCurrent(std::shared_ptr<IStoreReview> review) { Slot() = std::move(review); }

std::shared_ptr<ReviewOperation> EmbeddedStoreReview::FinishLater(ReviewInfo info) {
    auto op = std::make_shared<ReviewOperation>();
    const auto wait = std::chrono::duration<double>(delay);
    workers.Run([op, wait, info] {
        std::this_thread::sleep_for(wait);
        op->Complete(ReviewErrorCode::NoError, info);
    });
    return op;
}

std::shared_ptr<ReviewOperation> EmbeddedStoreReview::RequestReviewFlow() { return FinishLater({"embedded-review"}); }

std::shared_ptr<ReviewOperation> EmbeddedStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    engine::Log::Info("store review: the rating prompt would show now ({})", info.token);
    return FinishLater(info);
}

std::shared_ptr<ReviewOperation> FakeStoreReview::Start(std::string call, Delivery how, ReviewErrorCode code,
                                                        std::shared_ptr<ReviewOperation>& held) {
    auto op = std::make_shared<ReviewOperation>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
        if (how == Delivery::Never) {
            held = op;
            return op;
        }
    }
    Deliver(how, [op, code] { op->Complete(code, {"fake-review"}); }, workers);
    return op;
}

std::shared_ptr<ReviewOperation> FakeStoreReview::RequestReviewFlow() {
    const ReviewErrorCode code = requestResult;
    {
        std::lock_guard<std::mutex> lock(mutex);
        heldRequestCode = code;
    }
    return Start("RequestReviewFlow", requestDelivery, code, heldRequest);
}

std::shared_ptr<ReviewOperation> FakeStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    const ReviewErrorCode code = launchResult;
    {
        std::lock_guard<std::mutex> lock(mutex);
        heldLaunchCode = code;
    }
    return Start("LaunchReviewFlow " + info.token, launchDelivery, code, heldLaunch);
}

void FakeStoreReview::CompleteHeld(std::shared_ptr<ReviewOperation>& held, const ReviewErrorCode& code) {
    std::shared_ptr<ReviewOperation> op;
    ReviewErrorCode result;
    {
        std::lock_guard<std::mutex> lock(mutex);
        op.swap(held);
        result = code;
    }
    if (op) op->Complete(result, {"fake-review"});
}

void FakeStoreReview::CompleteRequest() { CompleteHeld(heldRequest, heldRequestCode); }

void FakeStoreReview::CompleteLaunch() { CompleteHeld(heldLaunch, heldLaunchCode); }

std::vector<std::string> FakeStoreReview::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

}  // namespace services
