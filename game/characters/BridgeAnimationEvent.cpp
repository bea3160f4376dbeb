/*
 * Plays the bridge's particle system when its animation event fires, or logs an error if none is
 * assigned.
 */
#include "game/characters/BridgeAnimationEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void BridgeAnimationEvent::FallParticle() {
    if (engine::ParticleSystem* p = fallParticle.Get())
        p->Play();
    else
        engine::Log::Error("BridgeAnimationEvent \"{}\": no fallParticle", GetSceneObject()->GetName());
}
