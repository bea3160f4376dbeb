#pragma once
// Test double of the header-bidding SDK: every call recorded in order ("Initialize app",
// "SetAdNetwork name", "SetUseGeolocation true", "RequestBannerBid slot 320x50",
// "RequestVideoBid slot 320x480"); each slot answers as scripted, a bid or an error, delivered
// the scripted way (held answers wait for ReleaseHeld).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/ads/HeaderBiddingSdk.h"
#include "services/common/Delivery.h"

namespace services {

class FakeHeaderBiddingSdk : public IHeaderBiddingSdk {
public:
    struct SlotScript {
        bool bids = true;
        BidResponse bid{"", 1.5, "bid-payload"};
        BidError error{204, "No bid"};
        Delivery delivery = Delivery::MainThread;
    };

    ~FakeHeaderBiddingSdk() override { workers.JoinAll(); }
    void Initialize(const std::string& appId) override { Record("Initialize " + appId); }
    void SetAdNetwork(const std::string& name) override { Record("SetAdNetwork " + name); }
    void SetUseGeolocation(bool use) override { Record(std::string("SetUseGeolocation ") + (use ? "true" : "false")); }
    void RequestBannerBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) override;
    void RequestVideoBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) override;

    void Script(const std::string& slotId, SlotScript script);
    SlotScript defaultScript;
    void ReleaseHeld();
    void JoinWorkers() { workers.JoinAll(); }
    std::vector<std::string> Calls() const;

private:
    void Request(const char* kind, const std::string& slotId, int width, int height, OnBid onBid, OnError onError);
    void Record(std::string call);
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::map<std::string, SlotScript> scripts;
    std::vector<std::function<void()>> held;
    WorkerThreads workers;
};

}  // namespace services
