/*
 * Reports the end of a swing to the PlayerAttack found from the animator's object upwards, so the
 * animator may sit on a child of the hero.
 */
#include "game/characters/SwingAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/PlayerAttack.h"

void SwingAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto* attack = animator.GetSceneObject()->GetComponentInParent<PlayerAttack>(true))
        attack->ActionEnd();
    else
        engine::Log::Error("SwingAnimation on {}: no PlayerAttack in its parents", animator.GetSceneObject()->GetName());
}
