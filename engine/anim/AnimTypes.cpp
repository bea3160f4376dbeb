#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/RegisterType.h"

namespace engine {

void RegisterAnimTypes() {
    RegisterType<AnimatorController>("AnimatorController");
    RegisterType<Animator>("Animator");
    RegisterType<MultiAimConstraint>("MultiAimConstraint");
}

}  // namespace engine
