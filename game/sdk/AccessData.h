#pragma once
// A record of an app's ad access values, with a test set and the built-in backup ad unit ids.
// Kept for the SDK's tooling; the running game reads its ids from the settings asset.
#include <string>

namespace Lumbrook {

struct AccessData {
    std::string bundleId;
    int platform = 0;  // 0 this platform, 1 the other mobile platform
    float interstitialInterval = 30.0f;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
    std::string rewardedAdUnitId;
    std::string audioAdKey;
    std::string storeId;
    bool inGameSandbox = false;
    std::string inGameKey;
    std::string extra;

    static AccessData TestSetup() {
        AccessData d;
        d.bundleId = "com.lumbrook.test";
        d.interstitialAdUnitId = "test-interstitial";
        d.bannerAdUnitId = "test-banner";
        d.rewardedAdUnitId = "test-rewarded";
        d.inGameSandbox = true;
        return d;
    }
    static AccessData BackupSetup(int platform) {
        AccessData d;
        d.platform = platform;
        const std::string prefix = platform == 0 ? "backup-aos-" : "backup-ios-";
        d.interstitialAdUnitId = prefix + "interstitial";
        d.bannerAdUnitId = prefix + "banner";
        d.rewardedAdUnitId = prefix + "rewarded";
        return d;
    }
};

}  // namespace Lumbrook
