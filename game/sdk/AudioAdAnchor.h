#pragma once
// Ties the audio ad's logo to this object's rectangle. It links as soon as it is first
// active; when the audio ad is not ready yet it waits for the audio-ad SDK's ready event and
// links then, through the dispatcher, so the audio ad has made its ad unit first. It
// removes itself once it has tried after that event (or linked at once).
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Lumbrook {

class AudioAdAnchor : public engine::Behaviour {
public:
    // A screen position of the audio-ad SDK (0 top left ... 4 centred ... 8 bottom right).
    int _anchor = 0;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Canvas> _canvas;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class Archive> void Fields(Archive& a) { a("_anchor", _anchor); }

private:
    bool Link();
    void Subscribe();
    void Unsubscribe();
    bool subscribed = false;
};

}  // namespace Lumbrook
