#include "game/foundation/PlacedTemplate.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void PlacedTemplate::Awake() {
    const Template* tpl = original.Get();
    if (!tpl) {
        Log::Error("PlacedTemplate on \"{}\": no template to place", GetSceneObject()->GetName());
        return;
    }
    Transform* tf = GetTransform();
    SceneObject* copy = Instantiate(tpl, tf->GetPosition(), tf->GetRotation());
    if (!copy) return;  // the template said why
    instance = copy;
    for (const auto& r : followers)
        if (VirtualCamera* cam = r.Get()) cam->SetFollow(copy->GetTransform());
}
