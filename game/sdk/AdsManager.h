#pragma once
// The SDK's front for every ad format. Start-up prepares it and asks for every ad type; the
// ad objects themselves are made by the ad start sequence, which records here what it was
// asked for until it creates them.
#include <string>
#include <vector>

#include "game/sdk/AdTypes.h"

namespace Lumbrook {

class AdsManager {
public:
    // Runs a requested start once the SDK is ready.
    static void PrepareManager();
    // The one request to create ad objects; a second one only warns.
    static void Initialize(AdType activeAdTypes);
    static bool IsAdTypeActive(AdType adType);
    static bool IsInitializeRequested() { return _isInitializeRequested; }
    static bool IsPrepared() { return _isPrepared; }

    // What start-up asked of the manager, in order ("PrepareManager", "Initialize All",
    // "InitializeAdTypes"), for tests and the test panel.
    static const std::vector<std::string>& Calls() { return calls; }
    // A fresh process (tests).
    static void ResetState();

private:
    static void InitializeAdTypes();

    static inline bool _isInitializeRequested = false;
    static inline bool _isPrepared = false;
    static inline AdType _activeAdTypes = AdType::All;
    static inline std::vector<std::string> calls;
};

}  // namespace Lumbrook
