/*
 * When the animator leaves the death state, this calls ragdollEnable with null on the NPC above
 * it, or logs an error.
 */
#include "game/characters/DieAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/NPC.h"

void DieAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (NPC* npc = animator.GetComponentInParent<NPC>(true)) npc->ragdollEnable(nullptr);
    else engine::Log::Error("DieAnimation on \"{}\": no NPC in the animator's parents", animator.GetSceneObject()->GetName());
}
