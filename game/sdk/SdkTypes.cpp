/*
 * Connects the SDK's classes to the engine by name: components and assets go into the type
 * registry, along with the methods that can be called as messages. It also gives AdExtensions the
 * factories for the audio and in-game ads, and adds the startup functions to the load hooks.
 * RegisterSdkTypes covers the types, the messages and the ad factories in one call.
 * RegisterSdkLoadHooks is a separate entry point that RegisterSdkTypes does not call.
 */
#include "game/sdk/SdkTypes.h"

#include "engine/core/World.h"
#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/sdk/AdExtensions.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsFlagEvent.h"
#include "game/sdk/AudioAd.h"
#include "game/sdk/AudioAdAnchor.h"
#include "game/sdk/InGameAd.h"
#include "game/sdk/OstranaTestScript.h"
#include "game/sdk/Rotate.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/CPButton.h"
#include "game/sdk/CPVideoList.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/Ostrana.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/SkipOffsetWorkaround.h"
#include "game/sdk/SplashScreen.h"
#include "services/attribution/AttributionSdk.h"
#include "services/ingamead/InGameAdSdk.h"

using namespace engine;

namespace {
// Registers the panel and its button handlers. The event handlers, such as ShowBadCanvas, are left
// out because they are subscribed in code rather than called by name.
void RegisterTestPanel() {
    using Lumbrook::OstranaTestScript;
    RegisterComponent<OstranaTestScript>("OstranaTestScript");
    auto& types = TypeRegistry::Get();
    // The scene finds these methods by the string, which the compiler cannot check against it.
    // Renaming a method is harmless while its string stays; changing the string breaks the buttons
    // that use it.
    const std::pair<const char*, void (OstranaTestScript::*)()> handlers[] = {
        {"Ads_InitializeAdsManager", &OstranaTestScript::Ads_InitializeAdsManager},
        {"Ads_ShowIS", &OstranaTestScript::Ads_ShowIS},
        {"Ads_ShowRV", &OstranaTestScript::Ads_ShowRV},
        {"Ads_ShowBN", &OstranaTestScript::Ads_ShowBN},
        {"Ads_HideBN", &OstranaTestScript::Ads_HideBN},
        {"Ads_SetAudioAdPos", &OstranaTestScript::Ads_SetAudioAdPos},
        {"Ads_ShowAudioAd", &OstranaTestScript::Ads_ShowAudioAd},
        {"Ads_HideAudioAd", &OstranaTestScript::Ads_HideAudioAd},
        {"Ads_DisableIS", &OstranaTestScript::Ads_DisableIS},
        {"Ads_DisableRV", &OstranaTestScript::Ads_DisableRV},
        {"Ads_DisableBN", &OstranaTestScript::Ads_DisableBN},
        {"Show_MediationDebugger", &OstranaTestScript::Show_MediationDebugger},
        {"Show_Review", &OstranaTestScript::Show_Review},
        {"OpenAppSettings", &OstranaTestScript::OpenAppSettings},
    };
    for (const auto& [name, method] : handlers) types.Message<OstranaTestScript>(name, method);
    // The stage handlers take an int, so their pointer type does not fit the table and they are
    // registered singly.
    types.Message<OstranaTestScript>("Events_TryStage", &OstranaTestScript::Events_TryStage);
    types.Message<OstranaTestScript>("Events_ClearStage", &OstranaTestScript::Events_ClearStage);
}
}  // namespace

void RegisterSdkTypes() {
    // The foundation types go in first, ahead of the SDK's own.
    RegisterFoundationTypes();
    RegisterAsset<Lumbrook::OstranaSettings>("OstranaSettings");
    RegisterComponent<Lumbrook::MainThreadDispatcher>("MainThreadDispatcher");
    RegisterComponent<Lumbrook::SplashScreen>("SplashScreen");
    RegisterComponent<services::AttributionSdk>("AttributionSdk");
    RegisterComponent<AnalyticsManager>("AnalyticsManager");
    RegisterComponent<AnalyticsFlagEvent>("AnalyticsFlagEvent");
    RegisterAsset<Lumbrook::CPVideoList>("CPVideoList");
    RegisterComponent<Lumbrook::CPButton>("CPButton");
    RegisterComponent<Lumbrook::AudioAdAnchor>("AudioAdAnchor");
    RegisterComponent<Lumbrook::Rotate>("Rotate");
    RegisterTestPanel();
    // These classes were registered as components above; here single methods of theirs become
    // callable by name. A new method meant for a scene button needs such a line too.
    TypeRegistry::Get().Message<Lumbrook::CPButton>("LinkToStore", &Lumbrook::CPButton::LinkToStore);
    TypeRegistry::Get().Message<AnalyticsFlagEvent>("Event", &AnalyticsFlagEvent::Event);
    TypeRegistry::Get().Message<Lumbrook::SplashScreen>("TransferToGameScene", &Lumbrook::SplashScreen::TransferToGameScene);
    RegisterAdExtensions();
}


// Supplies factories, not objects: no ad is built here, and whoever calls a factory owns the
// result through the unique_ptr. The concrete ad classes are named here, so AdExtensions can be
// handed them without the caller knowing their types.
void RegisterAdExtensions() {
    Lumbrook::AdExtensions::RegisterAudioAd([] { return std::make_unique<Lumbrook::AudioAd>(); });
    Lumbrook::AdExtensions::RegisterInGameAds(
        [](Camera* camera) { return std::make_unique<Lumbrook::InGameAd>(camera); },
        [](Camera& camera) {
            // Through the ads object, so the camera it holds follows.
            if (auto* ads = dynamic_cast<Lumbrook::InGameAd*>(Lumbrook::AdsManager::GetInGameAd())) {
                ads->ChangeCamera(&camera);
            } else {
                // Reached when there is no in-game ad object or it is of another type, as
                // dynamic_cast gives null for both. The camera then goes to the SDK itself.
                services::IInGameAdSdk::Current().SetMainCamera(&camera);
            }
        });
}

void RegisterSdkLoadHooks() {
    // Hooked to a different load stage from the three below, which share the one after the first
    // scene.
    LoadHooks::Add(LoadHook::AfterAssembliesLoaded, &Lumbrook::SkipOffsetWorkaround::SetOffset,
                   "SkipOffsetWorkaround.SetOffset");
    // Each stands on its own: they run in no fixed order.
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &Lumbrook::Ostrana::AfterSceneLoad, "Ostrana.AfterSceneLoad");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &Lumbrook::EventTracker::AfterSceneLoad,
                   "EventTracker.AfterSceneLoad");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &AnalyticsManager::LoadInit, "AnalyticsManager.LoadInit");
}
