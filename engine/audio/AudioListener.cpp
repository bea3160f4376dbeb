/*
 * Keeps one volume and one pause flag for the whole process, shared by all listeners; audio
 * sources read both, so a change shows at their next read.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Math.h"

namespace engine {
namespace {
float listenerVolume = 1.f;
bool listenerPaused = false;
}  // namespace

float AudioListener::GetVolume() { return listenerVolume; }
void AudioListener::SetVolume(float v) { listenerVolume = math::Clamp01(v); }
bool AudioListener::GetPause() { return listenerPaused; }
void AudioListener::SetPause(bool paused) { listenerPaused = paused; }
void AudioListener::Reset() {
    listenerVolume = 1.f;
    listenerPaused = false;
}

}  // namespace engine
