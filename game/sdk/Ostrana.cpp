/*
 * Brings the ad, social and attribution SDKs up in a chain of steps, linked by the dispatcher's
 * queue and a callback. The launch hook and the manual Initialize() meet in InitializeImpl(),
 * which starts mediation; its ready callback queues the social and attribution start, then comes
 * FinishInitialization(), then the ads manager. The status goes from NotInitialized to
 * Initializing to Initialized, and InitializeImpl() lets a start through only from the first.
 */
#include "game/sdk/Ostrana.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tasks/Wait.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AttributionAdDataSender.h"
#include "game/sdk/Keys.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/SocialSdkInitializer.h"
#include "services/attribution/AttributionSdk.h"

using namespace engine;

namespace Lumbrook {

namespace {
// Only its address matters: it identifies this handler in the SDK's event, for Remove() as for
// Add().
const char kMediationHandlerId = 0;
}

void Ostrana::AfterSceneLoad() {
    status = InitializationStatus::NotInitialized;
    OstranaSettings* settings = OstranaSettings::Instance();
    if (!settings || !settings->initializeOnLaunch) return;
    float delay = settings->initializationDelay;
    // The dispatcher must exist for the delay to begin, as its Update() drains the queue.
    MainThreadDispatcher::Instance();
    MainThreadDispatcher::EnqueueCoroutine([delay] { return InitializeAfterDelay(delay); });
}

void Ostrana::Initialize() {
    OstranaSettings* settings = OstranaSettings::Instance();
    // Without a settings asset a manual start still goes ahead, while the launch hook above does
    // nothing.
    if (settings && settings->initializeOnLaunch) {
        OstranaLogger::Warn("initializeOnLaunch is true. Please do not call Initialize() manually.");
        return;
    }
    InitializeImpl();
}

Task Ostrana::InitializeAfterDelay(float delay) {
    co_await Wait::Delay(delay);
    InitializeImpl();
}

void Ostrana::InitializeImpl() {
    if (status != InitializationStatus::NotInitialized) {
        OstranaLogger::Warn("Ostrana is already initialized or initializing!");
        return;
    }
    // Set before the SDK is started, because the ready handler goes on only while the status is
    // Initializing.
    status = InitializationStatus::Initializing;
    InitializeMediationSdk();
}

void Ostrana::InitializeMediationSdk() {
    OstranaLogger::Info("Initializing the mediation SDK..");
    services::IMediationSdk& sdk = services::IMediationSdk::Current();
    // Ad callbacks raised off the main thread reach every subscriber (the ad objects, the
    // hero's joystick release) through the dispatcher, so they all run on the main thread.
    sdk.DeliverAdCallbacksThrough(&MainThreadDispatcher::Enqueue);
    // ResetState() leaves the handler in place, so a new start first takes off the old one to
    // avoid a double call.
    sdk.onSdkInitialized.Remove(&kMediationHandlerId);
    sdk.onSdkInitialized.Add(&kMediationHandlerId, &Ostrana::OnMediationSdkInitialized);
    sdk.SetSdkKey(Keys::OSTRANA_MEDIATION_KEY());
    sdk.InitializeSdk();
}

void Ostrana::OnMediationSdkInitialized(const services::SdkConfiguration&) {
    // Any thread: the social and attribution SDKs make scene objects, so they start on the
    // main thread, in the next drain.
    MainThreadDispatcher::Enqueue([] {
        // A platform that reports ready twice must not start everything twice.
        if (status != InitializationStatus::Initializing) {
            OstranaLogger::Warn("The mediation SDK reported ready again; ignored.");
            return;
        }
        InitializeSocialSdk();
        InitializeAttributionSdk();
        // Queued, not called, so that any actions the two SDK starts have put in the queue run
        // first.
        MainThreadDispatcher::Enqueue(&Ostrana::FinishInitialization);
    });
}

void Ostrana::InitializeSocialSdk() {
    OstranaLogger::Info("Initializing the social SDK..");
    SocialSdkInitializer::Initialize();
}

void Ostrana::InitializeAttributionSdk() {
    OstranaLogger::Info("Initializing the attribution SDK..");
    World& world = World::Current();
    // Replaces the object of an earlier start if it is still referenced; ResetState() drops that
    // reference without destroying the object.
    if (SceneObject* old = attributionObject.Get()) world.Destroy(old);
    attributionObject.Reset();
    SceneObject* o = world.CreateObject("AttributionSdk");
    world.DontDestroyOnLoad(o);
    attributionObject = o;
    auto* sdk = o->AddComponent<services::AttributionSdk>();
    sdk->Initialize(Keys::OSTRANA_ATTRIBUTION_API_KEY(), Keys::OSTRANA_ATTRIBUTION_SECRET_KEY());
    sdk->RegisterAppForAdNetworkAttribution();
}

void Ostrana::FinishInitialization() {
    AttributionAdDataSender::Subscribe();
    // Runs after this method has returned, so the handlers below are called before the ads manager
    // is prepared.
    MainThreadDispatcher::Enqueue(&Ostrana::InitializeAdsManager);
    // Set before the handlers run, so they already see isInitialized() as true.
    status = InitializationStatus::Initialized;

    OstranaSettings* settings = OstranaSettings::Instance();
    LogLevel level = OstranaSettings::GetLogLevel();
    bool testMode = settings && settings->isTestMode;
    std::string banner = fmt::format("\n================== Ostrana {0} ==================\n    Log Level: {1}\n    Test Mode: {2}\n{3}\n",
                                     Version, EnumToString(level), testMode ? "True" : "False", std::string(56, '='));
    OstranaLogger::Info(banner);

    // A handler that subscribes another subscribes to a moment that has passed.
    std::vector<std::function<void()>> handlers = OnOstranaInitialized.Take();
    for (auto& h : handlers) World::Current().Guard("Ostrana.OnOstranaInitialized", h);
}

void Ostrana::InitializeAdsManager() {
    AdsManager::PrepareManager();
    // Without an asset the default ad section applies, and its initializeOnLoad is true.
    if (OstranaSettings::AdSettings().initializeOnLoad) AdsManager::Initialize(AdType::All);
}

void Ostrana::ResetState() {
    status = InitializationStatus::NotInitialized;
    OnOstranaInitialized.Reset();
    attributionObject.Reset();
}

}  // namespace Lumbrook
