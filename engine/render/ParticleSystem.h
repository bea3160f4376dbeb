#pragma once
// ParticleSystem: no particles are simulated; the system keeps the play state and its clock
// the way effects are driven: play, stop, clear, duration and looping, nested systems (the
// particle systems below it in the hierarchy) and play-on-awake, which starts the system each
// time its object becomes active. Play on a system that is not active in the hierarchy does
// nothing.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5.f;
        float startDelay = 0.f;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        template <class Archive> void Fields(Archive& a) {
            a("duration", duration)("loop", loop)("playOnAwake", playOnAwake)("startLifetime", startLifetime)
             ("startDelay", startDelay)("simulationSpeed", simulationSpeed)("useUnscaledTime", useUnscaledTime);
        }
    };
    MainModule main;

    void Play(bool withChildren = true);
    // Emission ends; with clear the particles alive go at once, otherwise they live out.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Playing or still showing particles after a stop.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsEmitting() const;
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    // Seconds into the current cycle.
    float GetTime() const { return time; }
    // True while particles would be on screen (from play until the last ones die).
    bool IsAlive() const { return state != State::Stopped || particlesUntil > 0; }

    void Update() override;

    template <class Archive> void Fields(Archive& a) { a("main", main); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F> void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    State state = State::Stopped;
    float time = 0;           // in the current cycle, after the start delay
    float delayLeft = 0;
    float elapsed = 0;        // since play
    float particlesUntil = 0; // seconds left for particles emitted before a stop
};

}  // namespace engine
