#pragma once
// A bridge's animation event: the falling dust.
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class BridgeAnimationEvent : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> fallParticle;

    template <class A>
    void Fields(A& a) {
        a("fallParticle", fallParticle);
    }

    void FallParticle();
};
