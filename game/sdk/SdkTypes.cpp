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

void RegisterSdkTypes() {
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
    TypeRegistry::Get().Message<Lumbrook::CPButton>("LinkToStore", &Lumbrook::CPButton::LinkToStore);
    TypeRegistry::Get().Message<AnalyticsFlagEvent>("Event", &AnalyticsFlagEvent::Event);
    TypeRegistry::Get().Message<Lumbrook::SplashScreen>("TransferToGameScene", &Lumbrook::SplashScreen::TransferToGameScene);
    RegisterAdExtensions();
}

void RegisterAdExtensions() {
    Lumbrook::AdExtensions::RegisterAudioAd([] { return std::make_unique<Lumbrook::AudioAd>(); });
    Lumbrook::AdExtensions::RegisterInGameAds(
        [](Camera* camera) { return std::make_unique<Lumbrook::InGameAd>(camera); },
        [](Camera& camera) {
            // Through the ads object, so the camera it holds follows.
            if (auto* ads = dynamic_cast<Lumbrook::InGameAd*>(Lumbrook::AdsManager::GetInGameAd())) {
                ads->ChangeCamera(&camera);
            } else {
                services::IInGameAdSdk::Current().SetMainCamera(&camera);
            }
        });
}

void RegisterSdkLoadHooks() {
    LoadHooks::Add(LoadHook::AfterAssembliesLoaded, &Lumbrook::SkipOffsetWorkaround::SetOffset,
                   "SkipOffsetWorkaround.SetOffset");
    // Each stands on its own: they run in no fixed order.
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &Lumbrook::Ostrana::AfterSceneLoad, "Ostrana.AfterSceneLoad");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &Lumbrook::EventTracker::AfterSceneLoad,
                   "EventTracker.AfterSceneLoad");
    LoadHooks::Add(LoadHook::AfterFirstSceneLoaded, &AnalyticsManager::LoadInit, "AnalyticsManager.LoadInit");
}
