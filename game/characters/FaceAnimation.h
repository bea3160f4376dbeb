#pragma once
// Swaps a creature's mouth and eyes (texture offsets of its materials 1 and 2) for its AI
// state or for a named expression ("Die" on death when the stat has one).
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/AI_STATE.h"
#include "game/characters/NPCScriptableObject.h"

class FaceAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<NPCScriptableObject> stat;

    void Init(engine::SkinnedMeshRenderer* skinned, NPCScriptableObject* stat);
    void ChangeFaceCustom(const std::string& faceKey);
    void ChangeFaceForAI_State(AI_STATE currentState);

private:
    void Apply(const NPCScriptableObject::faceOffset& face);
    bool reportedRenderer = false;  // a renderer unfit for faces is reported once
};
