/*
 * Turns each paid impression into a revenue record and, for rewarded and interstitial ads, a
 * count. OnRevenuePaid receives the SDK's callback and queues SendAdData on the main thread;
 * SendAdData sends the record first, then bumps the matching count, which may send a milestone
 * event.
 */
#include "game/sdk/AttributionAdDataSender.h"

#include "game/sdk/MainThreadDispatcher.h"
#include "services/attribution/AttributionSdk.h"

namespace Lumbrook {

namespace {
// Only its address matters: it is the key by which Unsubscribe finds the handler that Subscribe
// set.
const char kHandlerId = 0;

void SendCountEvent(const char* prefix, int count) {
    // Exact matches, so a milestone goes out once until the counts are reset: "RV_" with 5 sends
    // "RV_5", while 6 to 9 send nothing.
    if (count == 5 || count == 10) services::AttributionSdk::TrackCustomEvent(prefix + std::to_string(count));
}

void OnRevenuePaid(const std::string& adUnitId, const services::AdInfo& info) {
    // Captured by copy, because the queued call runs after this callback and its references may be
    // gone.
    MainThreadDispatcher::Enqueue([adUnitId, info] { AttributionAdDataSender::SendAdData(adUnitId, info); });
}
}  // namespace

void AttributionAdDataSender::SendAdData(const std::string& adUnitId, const services::AdInfo& adInfo) {
    services::AdRevenueRecord record;
    record.platform = services::IMediationSdk::Current().PlatformName();
    record.currency = "USD";
    record.amount = adInfo.revenue;
    record.adUnitId = adUnitId;
    record.networkName = adInfo.networkName;
    record.placement = adInfo.placement;
    services::AttributionSdk::TrackAdRevenue(record);
    // The new count of this very call decides, so two threads never both send "RV_5".
    if (adInfo.adFormat == "REWARDED") {
        SendCountEvent("RV_", ++RV_COUNT);
    } else if (adInfo.adFormat == "INTER") {
        SendCountEvent("IS_", ++IS_COUNT);
    }
}

void AttributionAdDataSender::Subscribe() {
    services::IMediationSdk& sdk = services::IMediationSdk::Current();
    sdk.SetRevenuePaidHandler(&kHandlerId, OnRevenuePaid);
}

void AttributionAdDataSender::Unsubscribe() {
    services::IMediationSdk& sdk = services::IMediationSdk::Current();
    sdk.RemoveRevenuePaidHandler(&kHandlerId);
}

void AttributionAdDataSender::ResetCounts() {
    IS_COUNT = 0;
    RV_COUNT = 0;
}

}  // namespace Lumbrook
