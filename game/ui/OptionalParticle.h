#pragma once
// A station's work effect: a particle system that may be switched off in the scene.
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class OptionalParticle : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;

    template <class A>
    void Fields(A& a) {
        a("particle", particle);
    }

    // Starts it; an inactive system that did not start is cleared instead.
    void Play();
    // Stops it only while it plays.
    void Stop();
};
