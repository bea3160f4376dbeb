#pragma once
// Offline stand-in for the header-bidding SDK: a request answers on the main thread in the
// next frame, with a bid when the SDK was initialised and the platform is reachable, else
// with an error.
#include <memory>
#include <string>

#include "services/ads/HeaderBiddingSdk.h"

namespace services {

class EmbeddedHeaderBiddingSdk : public IHeaderBiddingSdk {
public:
    void Initialize(const std::string& id) override { appId = id; }
    void SetAdNetwork(const std::string& name) override { network = name; }
    void SetUseGeolocation(bool use) override { geolocation = use; }
    void RequestBannerBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) override {
        Request(slotId, width, height, std::move(onBid), std::move(onError));
    }
    void RequestVideoBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) override {
        Request(slotId, width, height, std::move(onBid), std::move(onError));
    }

private:
    void Request(const std::string& slotId, int width, int height, OnBid onBid, OnError onError);
    std::string appId, network;
    bool geolocation = false;
};

}  // namespace services
