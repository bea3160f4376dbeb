/*
 * Turns entry to and exit from animator states into calls on the character. The swing hooks find
 * their NPC through the animator's parents, while the rig hook looks only at the animator's own
 * object.
 */
#include "game/characters/AiStateHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/BodyAim.h"
#include "game/characters/NPC.h"

namespace {
NPC* Owner(engine::Animator& animator, const char* hook) {
    NPC* npc = animator.GetComponentInParent<NPC>(true);
    if (!npc) engine::Log::Error("{} on \"{}\": no NPC in the animator's parents", hook, animator.GetSceneObject()->GetName());
    return npc;
}
}  // namespace

void EnemyAttack::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (NPC* npc = Owner(animator, "EnemyAttack")) npc->Attack();
}

void EnemyAttack::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (NPC* npc = Owner(animator, "EnemyAttack")) npc->AttackEnd();
}

void ChangeRigWeight::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // A model without a BodyAim is accepted silently, unlike a missing NPC, which Owner logs.
    if (BodyAim* aim = animator.GetSceneObject()->GetComponent<BodyAim>()) aim->ChangeRigWeight(weight);
}
