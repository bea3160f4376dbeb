#pragma once
// Where the ads facade gets the audio logo ad and the in-game billboard ads. Those two live in
// their own files and register their makers here (once, before the ad start sequence runs);
// until they do, the facade's start sequence creates neither and its calls on them answer as
// for an ad that was never created.
#include <functional>
#include <memory>

#include "game/sdk/AdTypeBase.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Lumbrook {

// The audio logo ad as the facade calls it.
class IAudioAd : public AdTypeBase {
public:
    // Starts the audio-ad SDK; called by the facade right after the maker made the ad.
    virtual void Initialize() = 0;
    virtual void Hide() = 0;
    // position: the audio-ad SDK's screen anchor (0 top left ... 8 bottom right).
    virtual bool LinkLogoToRectTransform(int position, engine::RectTransform* rectTransform, engine::Canvas* canvas) = 0;
};

// The in-game billboard ads as the facade holds them.
class IInGameAd {
public:
    virtual ~IInGameAd() = default;
    virtual void Dispose() = 0;
};

class AdExtensions {
public:
    using AudioAdMaker = std::function<std::unique_ptr<IAudioAd>()>;
    // Makes and starts the in-game ads, seen by `camera` (may be null: no main camera).
    using InGameAdMaker = std::function<std::unique_ptr<IInGameAd>(engine::Camera* camera)>;
    // Sets the in-game ad SDK's main camera.
    using InGameCameraSetter = std::function<void(engine::Camera& camera)>;

    static void RegisterAudioAd(AudioAdMaker make);
    static void RegisterInGameAds(InGameAdMaker make, InGameCameraSetter setMainCamera);
    // Forgets both (tests).
    static void Clear();

    // nullptr while nothing is registered.
    static std::unique_ptr<IAudioAd> MakeAudioAd();
    static std::unique_ptr<IInGameAd> MakeInGameAd(engine::Camera* camera);
    // False while nothing is registered.
    static bool SetInGameAdCamera(engine::Camera& camera);
};

}  // namespace Lumbrook
