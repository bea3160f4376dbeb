/*
 * Starts the in-game ad SDK and keeps it pointed at the current main camera. The constructor
 * initializes the SDK before handing over the camera, then listens for scene loads, where
 * OnSceneLoaded switches cameras if needed. Dispose ends the SDK but leaves the listener in place;
 * _disposed silences it until the destructor removes it.
 */
#include "game/sdk/InGameAd.h"

#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/Privacy.h"
#include "services/ingamead/InGameAdSdk.h"

using namespace engine;

namespace Lumbrook {

InGameAd::InGameAd(Camera* camera) {
    OstranaLogger::Info("Initializing In-Game Ads");
    services::InGameAdOptions options;
    options.apiKey = OstranaSettings::AdSettings().inGameAdApiKey();
    options.mobile = true;
    options.restrictUserData = !Privacy::HAS_ATT_CONSENT;
    options.userData = {Privacy::TCString(), Privacy::IS_GDPR_APPLICABLE(), Privacy::CCPA_STRING};
    options.extraFeatures = false;
    services::IInGameAdSdk::Current().Initialize(options);
    ChangeCamera(camera);
    // Kept so the destructor can tell whether the current world is still the one the listener was
    // added in.
    _world = &World::Current();
    _sceneLoadedHandle = SceneManager::Get().sceneLoaded.AddListener([this](Scene&) { OnSceneLoaded(); });
}

InGameAd::~InGameAd() {
    if (_world && _sceneLoadedHandle && World::HasCurrent() && &World::Current() == _world)
        SceneManager::Get().sceneLoaded.RemoveListener(_sceneLoadedHandle);
}

void InGameAd::Dispose() {
    if (_disposed) return;
    _disposed = true;
    OstranaLogger::Info("Terminating In-Game Ads");
    services::IInGameAdSdk::Current().Terminate();
    _camera.Reset();
}

void InGameAd::ChangeCamera(Camera* camera) {
    if (!camera) {
        ReportNoCamera("In-Game Ads need a camera; the main camera is missing");
        return;
    }
    // Finding a camera re-arms the error, so a later loss is reported again.
    _noCameraReported = false;
    _camera = Ref<Camera>(camera);
    services::IInGameAdSdk::Current().SetMainCamera(camera);
}

void InGameAd::ReportNoCamera(const char* text) {
    // Once until a camera is found again: scenes without one would repeat it at every load.
    if (_noCameraReported) return;
    _noCameraReported = true;
    OstranaLogger::Error(text);
}

void InGameAd::OnSceneLoaded() {
    if (_disposed) return;
    Camera* main = Camera::Main();
    if (!main) {
        ReportNoCamera("In-Game Ads keep no camera: the new scene has no main camera");
        // Unlike a null passed to ChangeCamera, which keeps the previous camera, this drops it,
        // since it may have belonged to the old scene.
        _camera.Reset();
        services::IInGameAdSdk::Current().SetMainCamera(nullptr);
        return;
    }
    if (main == _camera.Get()) return;
    ChangeCamera(main);
}

}  // namespace Lumbrook
