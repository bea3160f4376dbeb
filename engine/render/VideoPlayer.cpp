/*
 * Advances a clock in Update while playing; Play, Pause and Stop switch its state, and disabling
 * the component stops and rewinds it.
 */
#include "engine/render/VideoPlayer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) return;
    if (!clip && url.empty()) return;
    // Only a paused player resumes where it was; a running or finished one restarts at 0.
    if (!paused) time = 0;
    playing = true;
    paused = false;
}

void VideoPlayer::Stop() {
    playing = false;
    paused = false;
    time = 0;
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (!playing) return;
    time += Time::UnscaledDeltaTime() * playbackSpeed;
    float length = Length();
    // A video known only by its address has no length here: it plays until stopped.
    if (length <= 0 || time < length) return;
    if (isLooping) {
        time = std::fmod(time, length);
    } else {
        playing = false;
        time = length;
    }
    // State is settled first, so a handler that calls Play or Stop has the last word.
    loopPointReached.Invoke(this);
}

}  // namespace engine
