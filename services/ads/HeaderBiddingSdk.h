#pragma once
// The header-bidding SDK: initialised with an app id, told which mediation SDK serves its
// bids and whether it may use geolocation; a banner or video request for a slot answers once,
// with a bid response or an error. Answers may come on any thread; the caller takes them to
// the main thread.
#include <functional>
#include <memory>
#include <string>

namespace services {

struct BidResponse {
    std::string slotId;
    double price = 0;     // CPM in USD
    std::string payload;  // handed to the mediation SDK as a local extra parameter
};

struct BidError {
    int code = 0;
    std::string message;
};

class IHeaderBiddingSdk {
public:
    using OnBid = std::function<void(const BidResponse&)>;
    using OnError = std::function<void(const BidError&)>;

    virtual ~IHeaderBiddingSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetAdNetwork(const std::string& mediationName) = 0;
    virtual void SetUseGeolocation(bool use) = 0;
    virtual void RequestBannerBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) = 0;
    virtual void RequestVideoBid(const std::string& slotId, int width, int height, OnBid onBid, OnError onError) = 0;

    // The one the game uses: the embedded default unless a test or the runner set another.
    static IHeaderBiddingSdk& Current();
    static void SetCurrent(std::shared_ptr<IHeaderBiddingSdk> sdk);
};

}  // namespace services

#include "services/ads/EmbeddedHeaderBiddingSdk.h"
#include "services/ads/FakeHeaderBiddingSdk.h"
