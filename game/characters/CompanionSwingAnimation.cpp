/*
 * When the animator leaves the swing state, this finds the Companion above the animator, inactive
 * parents included, and calls its ActionEnd; without one it logs an error.
 */
#include "game/characters/CompanionSwingAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/Companion.h"

void CompanionSwingAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (Companion* c = animator.GetComponentInParent<Companion>(true)) c->ActionEnd();
    else
        engine::Log::Error("CompanionSwingAnimation on \"{}\": no Companion in the animator's parents",
                           animator.GetSceneObject()->GetName());
}
