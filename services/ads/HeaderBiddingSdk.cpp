/*
 * Holds the process-wide header-bidding SDK and the request paths of its embedded and fake forms.
 * The embedded one settles the outcome at the call and posts the answer to the main thread; the
 * fake one records the request, picks the slot's script and either delivers the answer or holds it
 * for ReleaseHeld. In the fake a mutex guards calls, scripts and held answers, and it is released
 * before callbacks run.
 */
#include "services/ads/HeaderBiddingSdk.h"

#include "engine/platform/Application.h"

namespace services {

namespace {
std::shared_ptr<IHeaderBiddingSdk>& Slot() {
    static std::shared_ptr<IHeaderBiddingSdk> sdk;
    return sdk;
}
}  // namespace

IHeaderBiddingSdk& IHeaderBiddingSdk::Current() {
    // Made on first use, and again after SetCurrent is given null. The returned reference lasts
    // only as long as the slot or another owner keeps the object.
    if (!Slot()) Slot() = std::make_shared<EmbeddedHeaderBiddingSdk>();
    return *Slot();
}
void IHeaderBiddingSdk::SetCurrent(std::shared_ptr<IHeaderBiddingSdk> sdk) { Slot() = std::move(sdk); }

void EmbeddedHeaderBiddingSdk::Request(const std::string& slotId, int, int, OnBid onBid, OnError onError) {
    const bool offline =
        engine::Application::GetInternetReachability() == engine::NetworkReachability::NotReachable;
    const bool ok = !appId.empty() && !offline;
    // Captures copies and not `this`, so the answer is still good if the SDK is replaced before it
    // runs.
    engine::World::Current().GetSystem<MainThreadPost>().Post([ok, offline, slotId, onBid, onError] {
        if (ok) {
            if (onBid) onBid(BidResponse{slotId, 0.5, "embedded-bid:" + slotId});
        } else if (onError) {
            // Being offline is reported ahead of a missing app id.
            onError(offline ? BidError{-1009, "No network connection"} : BidError{-1, "Not initialized"});
        }
    });
}

void FakeHeaderBiddingSdk::Record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeHeaderBiddingSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

void FakeHeaderBiddingSdk::Script(const std::string& slotId, SlotScript script) {
    std::lock_guard<std::mutex> lock(mutex);
    scripts[slotId] = script;
}

void FakeHeaderBiddingSdk::RequestBannerBid(const std::string& slotId, int width, int height, OnBid onBid,
                                            OnError onError) {
    Request("RequestBannerBid", slotId, width, height, std::move(onBid), std::move(onError));
}

void FakeHeaderBiddingSdk::RequestVideoBid(const std::string& slotId, int width, int height, OnBid onBid,
                                           OnError onError) {
    Request("RequestVideoBid", slotId, width, height, std::move(onBid), std::move(onError));
}

void FakeHeaderBiddingSdk::Request(const char* kind, const std::string& slotId, int width, int height, OnBid onBid,
                                   OnError onError) {
    SlotScript s;
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::string(kind) + " " + slotId + " " + std::to_string(width) + "x" + std::to_string(height));
        auto it = scripts.find(slotId);
        s = it != scripts.end() ? it->second : defaultScript;
    }
    // A script that names no slot answers for the one asked, so a default script can serve many
    // slots.
    if (s.bid.slotId.empty()) s.bid.slotId = slotId;
    auto answer = [s, onBid, onError] {
        if (s.bids) {
            if (onBid) onBid(s.bid);
        } else if (onError) {
            onError(s.error);
        }
    };
    if (s.delivery == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        held.push_back(answer);
        return;
    }
    Deliver(s.delivery, answer, workers);
}

void FakeHeaderBiddingSdk::ReleaseHeld() {
    std::vector<std::function<void()>> out;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Swapped out so callbacks run unlocked and can make new requests.
        out.swap(held);
    }
    for (auto& fn : out) fn();
}

}  // namespace services
