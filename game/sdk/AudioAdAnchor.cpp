/*
 * Links the audio logo to this object's rectangle, at once in Start or later through a one-time
 * SDK handler, then destroys the component. Awake collects the rectangle and canvas that Link
 * hands to AdsManager. When the first link is refused, Subscribe waits for the SDK's finished
 * event and queues one last try, whose result is not examined. Disabling or destroying the
 * component ends the wait.
 */
#include "game/sdk/AudioAdAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "services/audioad/AudioAdSdk.h"

using namespace engine;

namespace Lumbrook {

void AudioAdAnchor::Awake() {
    _rt = Ref<RectTransform>(GetSceneObject()->GetComponent<RectTransform>());
    _canvas = Ref<Canvas>(GetSceneObject()->GetComponentInParent<Canvas>(true));
    if (!_canvas) OstranaLogger::Error("AudioAdAnchor must be a descendant of a Canvas");
}

bool AudioAdAnchor::Link() { return AdsManager::LinkLogoToRectTransform(_anchor, _rt.Get(), _canvas.Get()); }

void AudioAdAnchor::Start() {
    if (Link()) {
        GetWorld().Destroy(this);
        return;
    }
    Subscribe();
}

void AudioAdAnchor::Subscribe() {
    // Gets the dispatcher in place before the event handler needs to queue on it.
    MainThreadDispatcher::Instance();
    auto& ready = services::IAudioAdSdk::Current().onInitializationFinished;
    ready.Remove(this);
    ready.Add(this, [self = Ref<AudioAdAnchor>(this)] {
        // The audio ad makes its ad unit in its own handler of this event, which may come
        // after this one: link at the next drain instead.
        MainThreadDispatcher::Enqueue([self] {
            // The component can be destroyed between the event and the drain, so it is looked up
            // again through the Ref.
            AudioAdAnchor* anchor = self.Get();
            if (!anchor || anchor->IsDestroying()) return;
            anchor->Unsubscribe();
            anchor->Link();
            anchor->GetWorld().Destroy(anchor);
        });
    });
    subscribed = true;
}

void AudioAdAnchor::Unsubscribe() {
    // OnDisable and OnDestroy both come here; the flag makes the second call do nothing.
    if (!subscribed) return;
    services::IAudioAdSdk::Current().onInitializationFinished.Remove(this);
    subscribed = false;
}

void AudioAdAnchor::OnDisable() { Unsubscribe(); }

void AudioAdAnchor::OnDestroy() { Unsubscribe(); }

}  // namespace Lumbrook
