/*
 * Activates the app at once when the SDK already runs; otherwise starts the SDK and activates from
 * its completion. That completion is queued through the dispatcher, so the handler runs on the
 * main thread. Exceptions thrown while starting become a log entry and a warning.
 */
#include "game/sdk/SocialSdkInitializer.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "services/social/SocialSdk.h"

namespace Lumbrook {

void SocialSdkInitializer::Initialize() {
    try {
        services::ISocialSdk& sdk = services::ISocialSdk::Current();
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
        } else {
            // The completion may come on the SDK's own thread.
            sdk.Init([] { MainThreadDispatcher::Enqueue(&SocialSdkInitializer::OnSocialSdkInitialization); });
        }
    } catch (const std::exception& e) {
        engine::Log::Exception("SocialSdkInitializer.Initialize", e);
        OstranaLogger::Warn("Failed to initialize the social SDK");
    } catch (...) {
        engine::Log::Exception("SocialSdkInitializer.Initialize");
        OstranaLogger::Warn("Failed to initialize the social SDK");
    }
}

void SocialSdkInitializer::OnSocialSdkInitialization() {
    services::ISocialSdk& sdk = services::ISocialSdk::Current();
    // The completion brings no result with it, so the SDK's own flag is what tells a successful
    // start from a failed one.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        OstranaLogger::Warn("Failed to initialize the social SDK");
    }
}

}  // namespace Lumbrook
