#pragma once
// Hands every paid ad impression to the attribution service, and marks the 5th and 10th paid
// rewarded and interstitial impressions of a run with their own events. The counts are for
// this process only and safe to bump from any thread.
#include <atomic>
#include <string>

#include "services/ads/MediationSdk.h"

namespace Lumbrook {

class AttributionAdDataSender {
public:
    static inline std::atomic<int> IS_COUNT{0};
    static inline std::atomic<int> RV_COUNT{0};

    static void SendAdData(const std::string& adUnitId, const services::AdInfo& adInfo);

    // Hooks the revenue-paid callbacks of the three ad formats, once each; each payment is
    // taken back to the main thread before it is counted and sent.
    static void Subscribe();
    static void Unsubscribe();
    // A new run (tests).
    static void ResetCounts();
};

}  // namespace Lumbrook
