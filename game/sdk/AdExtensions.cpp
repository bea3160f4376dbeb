/*
 * Keeps the registered ad makers in one shared record and forwards each request to its maker,
 * answering null or false while that one is unset.
 */
#include "game/sdk/AdExtensions.h"

namespace Lumbrook {

namespace {
struct Registered {
    AdExtensions::AudioAdMaker audio;
    AdExtensions::InGameAdMaker inGame;
    AdExtensions::InGameCameraSetter camera;
};
// Built on first use, so a registration made during another file's static initialisation still
// finds it constructed.
Registered& Makers() {
    static Registered r;
    return r;
}
}  // namespace

void AdExtensions::RegisterAudioAd(AudioAdMaker make) { Makers().audio = std::move(make); }

void AdExtensions::RegisterInGameAds(InGameAdMaker make, InGameCameraSetter setMainCamera) {
    Makers().inGame = std::move(make);
    Makers().camera = std::move(setMainCamera);
}

void AdExtensions::Clear() { Makers() = Registered{}; }

std::unique_ptr<IAudioAd> AdExtensions::MakeAudioAd() { return Makers().audio ? Makers().audio() : nullptr; }

std::unique_ptr<IInGameAd> AdExtensions::MakeInGameAd(engine::Camera* camera) {
    return Makers().inGame ? Makers().inGame(camera) : nullptr;
}

bool AdExtensions::SetInGameAdCamera(engine::Camera& camera) {
    if (!Makers().camera) return false;
    Makers().camera(camera);
    return true;
}

}  // namespace Lumbrook
