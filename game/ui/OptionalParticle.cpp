/*
 * Plays and stops a particle system through a reference that may be empty, asking IsPlaying before
 * stopping.
 */
#include "game/ui/OptionalParticle.h"

void OptionalParticle::Play() {
    engine::ParticleSystem* p = particle.Get();
    if (!p) return;
    p->Play();
    if (!p->IsPlaying()) p->Clear();
}

void OptionalParticle::Stop() {
    engine::ParticleSystem* p = particle.Get();
    if (p && p->IsPlaying()) p->Stop();
}
