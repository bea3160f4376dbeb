#pragma once
// One quest target in the quest manager's registry: its tag, the component that registered it
// and its transform. Either handle dies with the target's scene object.
#include <string>

#include "engine/core/Transform.h"
#include "game/world/CustomTriggerEventTag.h"

struct QuestTriggerData {
    std::string _tag;
    engine::Ref<CustomTriggerEventTag> eventTag;
    engine::Ref<engine::Transform> _transform;

    // The target's scene object still exists.
    bool Alive() const {
        const CustomTriggerEventTag* t = eventTag.Get();
        return t && !t->IsDestroying() && _transform;
    }
};
