/*
 * Gathers wanted colliders for one action, then closes until ClearObjectList is called. Each
 * contact is either collected or just prompts a check whether the list is filled.
 */
#include "game/characters/ObjectDetector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/characters/Enemy.h"

using engine::Collider;

void ObjectDetector::OnTriggerStay(Collider* other) {
    if (!other) return;
    const bool wanted = (isBreakableNow && isBreakableNow(other)) || other->GetSceneObject()->GetComponent<Enemy>();
    if (wanted) Collect(other);
    else CloseWhenFilled();
}

void ObjectDetector::ClearObjectList() {
    triggeredObjects.clear();
    if (Collider* c = detector.Get()) c->SetEnabled(true);
}

std::vector<Collider*> ObjectDetector::GetTriggerdObjects() const {
    std::vector<Collider*> out;
    for (const auto& r : triggeredObjects)
        if (Collider* c = r.Get()) out.push_back(c);
    return out;
}

// A dead entry reads as null, so passing null would match it; OnTriggerStay turns null away first.
bool ObjectDetector::Contains(const Collider* c) const {
    return std::any_of(triggeredObjects.begin(), triggeredObjects.end(),
                       [c](const engine::Ref<Collider>& r) { return r.Get() == c; });
}

void ObjectDetector::Collect(Collider* other) {
    // Stay events repeat for the same collider, so without this test it would be listed several
    // times.
    if (!Contains(other)) triggeredObjects.emplace_back(other);
    CloseWhenFilled();
}

void ObjectDetector::CloseWhenFilled() {
    if (triggeredObjects.empty()) return;
    if (Collider* c = detector.Get()) c->SetEnabled(false);
}
