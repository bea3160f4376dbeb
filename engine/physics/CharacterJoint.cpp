/*
 * Lists the joint with the PhysicsWorld on enable and takes it off on disable or destroy, if that
 * system exists.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CharacterJoint::OnEnable() { GetWorld().GetSystem<PhysicsWorld>().AddJoint(this); }

void CharacterJoint::OnDisable() {
    if (PhysicsWorld* pw = GetWorld().FindSystem<PhysicsWorld>()) pw->RemoveJoint(this);
}

void CharacterJoint::OnDestroy() { OnDisable(); }

}  // namespace engine
