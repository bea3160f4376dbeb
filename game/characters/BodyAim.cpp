/*
 * Places the aim target on the NPC's current target each frame, and eases the constraint's weight
 * in the fixed step.
 */
#include "game/characters/BodyAim.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/NPC.h"

using namespace engine;

void BodyAim::Start() {
    if (!npc) npc = GetSceneObject()->GetComponent<NPC>();
    if (!aim) aim = GetComponentInChildren<MultiAimConstraint>();
}

void BodyAim::Update() {
    Transform* t = target.Get();
    if (!t) return;
    NPC* n = npc.Get();
    // With nothing to look at, the target rests at an offset local to its own parent.
    if (NPCObject* goal = n ? n->GetCurrentTarget() : nullptr) t->SetPosition(goal->GetTransform()->GetPosition());
    else t->SetLocalPosition(nullTargetPosition);
}

void BodyAim::FixedUpdate() {
    MultiAimConstraint* a = aim.Get();
    if (!a) return;
    const float step = GetWorld().GetTime().deltaTime;
    const float w = a->GetWeight();
    // The min and max stop the step at the goal: from 0.29 toward 0.3 with a step of 0.02 the
    // weight becomes 0.3, not 0.31.
    a->SetWeight(w < currnetWeight ? std::min(w + step, currnetWeight) : std::max(w - step, currnetWeight));
}
