#pragma once
// The in-game billboard ads: starts the network's SDK with the player's consent values and
// gives it the camera whose view it places adverts in. The camera is held as a Ref and moved
// to each newly loaded scene's main camera, so the SDK never keeps a camera that is gone.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/sdk/AdExtensions.h"

namespace engine {
class World;
}

namespace Lumbrook {

class InGameAd : public IInGameAd {
public:
    explicit InGameAd(engine::Camera* camera);
    ~InGameAd() override;
    InGameAd(const InGameAd&) = delete;
    InGameAd& operator=(const InGameAd&) = delete;

    void Dispose() override;
    // A missing camera is one error and changes nothing.
    void ChangeCamera(engine::Camera* camera);
    engine::Camera* MainCamera() const { return _camera.Get(); }

private:
    void OnSceneLoaded();
    void ReportNoCamera(const char* text);

    engine::Ref<engine::Camera> _camera;
    engine::World* _world = nullptr;
    uint64_t _sceneLoadedHandle = 0;
    bool _disposed = false;
    bool _noCameraReported = false;
};

}  // namespace Lumbrook
