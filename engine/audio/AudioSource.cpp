/*
 * Models playback as a clock with no sound output: Update advances the clip time and counts the
 * one-shots down. playing and paused are never both true; both false means stopped. Disabling
 * calls Stop, so a source that comes back has lost its position and its one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
    if (!clip.Get() || !IsActiveAndEnabled()) return;
    playing = true;
    paused = false;
    time = 0;
    plays++;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    time = 0;
    oneShots.clear();
}

void AudioSource::Pause() {
    if (playing) {
        playing = false;
        paused = true;
    }
}

void AudioSource::UnPause() {
    if (paused) {
        paused = false;
        playing = true;
    }
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !IsActiveAndEnabled()) return;
    oneShots.push_back({c->length});
}

void AudioSource::SetTime(float t) {
    AudioClip* c = clip.Get();
    time = std::clamp(t, 0.f, c ? c->length : 0.f);
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.f;
    float group = outputAudioMixerGroup ? outputAudioMixerGroup->volume : 1.f;
    return volume * AudioListener::GetVolume() * group;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (AudioListener::GetPause()) return;
    // A negative pitch also runs the clock forward, at its absolute rate.
    float dt = Time::UnscaledDeltaTime() * std::fabs(pitch);
    for (auto& s : oneShots) s.left -= dt;
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(), [](const OneShot& s) { return s.left <= 0; }),
                   oneShots.end());
    // One-shots are counted down before this test, so they run out even while the main clip is
    // stopped or paused.
    if (!playing) return;
    AudioClip* c = clip.Get();
    if (!c) {  // the clip went away under the source
        Stop();
        return;
    }
    time += dt;
    if (time < c->length) return;
    if (loop && c->length > 0) {
        // Keeps the overshoot: 2.5 s in a 2 s clip resumes at 0.5 s.
        time = std::fmod(time, c->length);
    } else {
        playing = false;
        time = 0;
    }
}

}  // namespace engine
