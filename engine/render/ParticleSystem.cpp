/*
 * Runs the play state and clocks of an effect, alone or with the systems below it. Play, Stop,
 * Pause and Clear change the state; Update then advances the start delay, the cycle time and the
 * countdown for particles left after a stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Inactive children are included: each one decides by its own state (Play skips them).
    std::vector<Ref<ParticleSystem>> all;
    for (ParticleSystem* p : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true)) all.emplace_back(p);
    for (auto& r : all)
        if (ParticleSystem* p = r.Get()) f(*p);
}

// Resuming from pause keeps the clock and remaining delay, and a playing system is not restarted.
void ParticleSystem::PlaySelf() {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    if (state == State::Paused) {
        state = State::Playing;
        return;
    }
    if (state == State::Playing) return;
    state = State::Playing;
    time = 0;
    elapsed = 0;
    delayLeft = main.startDelay;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        // Only a system that was running starts the countdown, so a second Stop does not prolong
        // it.
        if (p.state != State::Stopped && !clear) p.particlesUntil = p.main.startLifetime;
        if (clear) p.particlesUntil = 0;
        p.state = State::Stopped;
        p.time = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.state == State::Playing) p.state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particlesUntil = 0; });
}

// A one-shot system with duration 5 and lifetime 5 stops emitting at 5 s but stays Playing until
// 10 s.
bool ParticleSystem::IsEmitting() const {
    if (state != State::Playing || delayLeft > 0) return false;
    return main.loop || time < main.duration;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) {
        // Resetting the state first makes PlaySelf take its fresh-start path.
        state = State::Stopped;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    // An inactive effect shows nothing and does not resume by itself.
    state = State::Stopped;
    particlesUntil = 0;
    time = 0;
}

void ParticleSystem::Update() {
    float dt = (main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * main.simulationSpeed;
    // This comes before the state test because leftover particles must run down while the system
    // is stopped.
    if (particlesUntil > 0) particlesUntil = std::max(0.f, particlesUntil - dt);
    if (state != State::Playing) return;
    elapsed += dt;
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // The overshoot counts as play time: 0.1 s of delay and a 0.25 s step leave 0.15 s.
        dt = -delayLeft;
        delayLeft = 0;
    }
    time += dt;
    if (main.loop) {
        // A zero duration would make the wrap below loop forever. With duration 5, a time of 5.3
        // wraps to 0.3.
        if (main.duration > 0)
            while (time >= main.duration) time -= main.duration;
        return;
    }
    // A one-shot system plays on until its last particles have lived out.
    if (time >= main.duration + main.startLifetime) {
        state = State::Stopped;
        time = 0;
    }
}

}  // namespace engine
