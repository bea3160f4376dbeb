#pragma once
// The SDK's settings asset: one per build, found under the resource name "OstranaSettings".
// A missing or doubled asset is reported once for the process; every reader then works on
// defaults (the logger at Warning, the ad section as a new asset has it).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Sprite.h"
#include "game/sdk/AdTypes.h"
#include "game/sdk/EditorMarkers.h"

namespace engine {
class JsonReader;
class JsonWriter;
}  // namespace engine

namespace Lumbrook {

enum class LogLevel { None = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

struct Vector2Int {
    int x = 0, y = 0;
    template <class Archive> void Fields(Archive& a) { a("x", x)("y", y); }
};

struct AudioAdPosition {
    bool useScreenPositioning = false;
    // 0 top left, 1 top centre, 2 top right, 3 centre left, 4 centred, 5 centre right,
    // 6 bottom left, 7 bottom centre, 8 bottom right.
    int audioAdLogoAnchor = 0;
    Vector2Int audioAdLogoOffset{0, 150};
    int audioAdLogoSize = 64;

    template <class Archive> void Fields(Archive& a) {
        a("useScreenPositioning", useScreenPositioning)("audioAdLogoAnchor", audioAdLogoAnchor)(
            "audioAdLogoOffset", audioAdLogoOffset)("audioAdLogoSize", audioAdLogoSize);
    }
};

// The header-bidding partner's native settings class and its static skip-offset setters,
// reached through the platform's native bridge. Fixed by that network.
struct SkipOffsetBridge {
    std::string nativeClass = "com.hbpartner.ads.NativeSettings";
    std::string htmlInterstitialSetter = "setHtmlInterstitialSkipOffset";
    std::string videoInterstitialSetter = "setVideoInterstitialSkipOffset";

    template <class Archive> void Fields(Archive& a) {
        a("nativeClass", nativeClass)("htmlInterstitialSetter", htmlInterstitialSetter)(
            "videoInterstitialSetter", videoInterstitialSetter);
    }
};

struct AdSettings {
    bool initializeOnLoad = true;
    bool showBannerOnLoad = true;
    AdInitializationOrder adInitializationOrder = AdInitializationOrder::Banner_Inter_Reward;
    float adInitializationDelay = 2.0f;
    float interstitialInterval = 30.0f;
    bool resetTimerOnRewarded = true;
    // 0 top left, 1 top centre, 2 top right, 3 centred, 4 centre left, 5 centre right,
    // 6 bottom left, 7 bottom centre, 8 bottom right.
    int bannerPosition = 7;
    std::string AOS_IS_AdUnitID, AOS_RV_AdUnitID, AOS_BN_AdUnitID;
    std::string AOS_IS_Backup_AdUnitID, AOS_RV_Backup_AdUnitID, AOS_BN_Backup_AdUnitID;
    std::string AOS_HB_AppID;
    std::string AOS_HB_IS_SlotID, AOS_HB_RV_SlotID, AOS_HB_BN_SlotID;
    std::string AOS_AudioAdApiKey;
    std::string AOS_InGameAdApiKey;
    std::string iOS_IS_AdUnitID, iOS_RV_AdUnitID, iOS_BN_AdUnitID;
    std::string iOS_IS_Backup_AdUnitID, iOS_RV_Backup_AdUnitID, iOS_BN_Backup_AdUnitID;
    std::string iOS_HB_AppID;
    std::string iOS_HB_IS_SlotID, iOS_HB_RV_SlotID, iOS_HB_BN_SlotID;
    std::string iOS_AudioAdApiKey, iOS_storeID, iOS_InGameAdApiKey;
    bool showAudioAdAfterInterstitial = true;
    int audioAdInterstitialCount = 2;
    AudioAdPosition audioAdPosition;
    bool initializeInGameAdsOnAwake = true;
    SkipOffsetBridge skipOffsetBridge;

    // This platform's ids.
    const std::string& interstitialAdUnitId() const { return AOS_IS_AdUnitID; }
    const std::string& rewardedAdUnitId() const { return AOS_RV_AdUnitID; }
    const std::string& bannerAdUnitId() const { return AOS_BN_AdUnitID; }
    const std::string& audioAdApiKey() const { return AOS_AudioAdApiKey; }
    const std::string& inGameAdApiKey() const { return AOS_InGameAdApiKey; }
    const std::string& hbAppId() const { return AOS_HB_AppID; }
    const std::string& hbInterstitialSlotId() const { return AOS_HB_IS_SlotID; }
    const std::string& hbRewardedSlotId() const { return AOS_HB_RV_SlotID; }
    const std::string& hbBannerSlotId() const { return AOS_HB_BN_SlotID; }
    bool hasInterstitial() const { return !AOS_IS_AdUnitID.empty(); }
    bool hasRewarded() const { return !AOS_RV_AdUnitID.empty(); }
    bool hasBanner() const { return !AOS_BN_AdUnitID.empty(); }
    bool HasHBKey() const { return !AOS_HB_AppID.empty(); }
    // One ad type only; a combination of flags is false.
    bool HasHBKey(AdType adType) const;

    template <class Archive> void Fields(Archive& a) {
        a("initializeOnLoad", initializeOnLoad)("showBannerOnLoad", showBannerOnLoad)(
            "adInitializationOrder", adInitializationOrder)("adInitializationDelay", adInitializationDelay)(
            "interstitialInterval", interstitialInterval)("resetTimerOnRewarded", resetTimerOnRewarded)(
            "bannerPosition", bannerPosition);
        a("AOS_IS_AdUnitID", AOS_IS_AdUnitID)("AOS_RV_AdUnitID", AOS_RV_AdUnitID)("AOS_BN_AdUnitID", AOS_BN_AdUnitID)(
            "AOS_IS_Backup_AdUnitID", AOS_IS_Backup_AdUnitID)("AOS_RV_Backup_AdUnitID", AOS_RV_Backup_AdUnitID)(
            "AOS_BN_Backup_AdUnitID", AOS_BN_Backup_AdUnitID)("AOS_HB_AppID", AOS_HB_AppID)(
            "AOS_HB_IS_SlotID", AOS_HB_IS_SlotID)("AOS_HB_RV_SlotID", AOS_HB_RV_SlotID)(
            "AOS_HB_BN_SlotID", AOS_HB_BN_SlotID)("AOS_AudioAdApiKey", AOS_AudioAdApiKey)(
            "AOS_InGameAdApiKey", AOS_InGameAdApiKey);
        a("iOS_IS_AdUnitID", iOS_IS_AdUnitID)("iOS_RV_AdUnitID", iOS_RV_AdUnitID)("iOS_BN_AdUnitID", iOS_BN_AdUnitID)(
            "iOS_IS_Backup_AdUnitID", iOS_IS_Backup_AdUnitID)("iOS_RV_Backup_AdUnitID", iOS_RV_Backup_AdUnitID)(
            "iOS_BN_Backup_AdUnitID", iOS_BN_Backup_AdUnitID)("iOS_HB_AppID", iOS_HB_AppID)(
            "iOS_HB_IS_SlotID", iOS_HB_IS_SlotID)("iOS_HB_RV_SlotID", iOS_HB_RV_SlotID)(
            "iOS_HB_BN_SlotID", iOS_HB_BN_SlotID)("iOS_AudioAdApiKey", iOS_AudioAdApiKey)("iOS_storeID", iOS_storeID)(
            "iOS_InGameAdApiKey", iOS_InGameAdApiKey);
        a("showAudioAdAfterInterstitial", showAudioAdAfterInterstitial)(
            "audioAdInterstitialCount", audioAdInterstitialCount)("audioAdPosition", audioAdPosition)(
            "initializeInGameAdsOnAwake", initializeInGameAdsOnAwake)("skipOffsetBridge", skipOffsetBridge);
    }
};

class OstranaSettings : public engine::Asset {
public:
    bool initializeOnLaunch = true;
    float initializationDelay = 2.0f;
    LogLevel logLevel = LogLevel::Warning;
    bool isTestMode = false;
    Lumbrook::AdSettings adSettings;
    std::string gameId;
    engine::Ref<engine::Sprite> companyLogo;  // none: the makers' logo stands alone
    std::string gameSceneName;

    // The settings asset, or nullptr (one error for the whole process) when there is none or
    // more than one.
    static OstranaSettings* Instance();
    // The ad section; defaults when there is no asset.
    static const Lumbrook::AdSettings& AdSettings();
    static Lumbrook::AdSettings& MutableAdSettings();
    // Warning when there is no asset. Any thread once the main thread has read it.
    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    // Forgets the cached asset and a remembered failed lookup (tests, a new resource root).
    static void ResetCache();

    // Inspector markers of the fields; no effect in play.
    static const std::vector<FieldMarker>& EditorMarkers();

    // Every field must be present: a missing or unreadable one is one error naming it, and
    // keeps its default; the others still load.
    void Fields(engine::JsonReader& r);
    void Fields(engine::JsonWriter& w);

private:
    template <class Archive> void AllFields(Archive& a) {
        a("initializeOnLaunch", initializeOnLaunch)("initializationDelay", initializationDelay)("logLevel", logLevel)(
            "isTestMode", isTestMode)("adSettings", adSettings)("gameId", gameId)("companyLogo", companyLogo)(
            "gameSceneName", gameSceneName);
    }
};

}  // namespace Lumbrook

template <>
struct engine::EnumNames<Lumbrook::LogLevel> {
    static constexpr std::pair<Lumbrook::LogLevel, std::string_view> table[] = {
        {Lumbrook::LogLevel::None, "None"},       {Lumbrook::LogLevel::Error, "Error"},
        {Lumbrook::LogLevel::Warning, "Warning"}, {Lumbrook::LogLevel::Info, "Info"},
        {Lumbrook::LogLevel::Debug, "Debug"},
    };
};
