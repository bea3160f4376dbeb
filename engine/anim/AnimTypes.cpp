/*
 * Registers the controller asset and both animation behaviours with the reflection system under
 * fixed string names, so they can be found by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/reflect/Registration.h"

namespace engine {

void RegisterAnimTypes() {
    RegisterAsset<AnimatorController>("AnimatorController");
    RegisterComponent<Animator, Behaviour>("Animator");
    RegisterComponent<MultiAimConstraint, Behaviour>("MultiAimConstraint");
}

}  // namespace engine
