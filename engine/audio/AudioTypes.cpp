/*
 * Binds each audio class to its registered name: clips and mixer groups as assets, sources and
 * listeners as components whose base is Behaviour.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registration.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterAsset<AudioClip>("AudioClip");
    RegisterAsset<AudioMixerGroup>("AudioMixerGroup");
    RegisterComponent<AudioSource, Behaviour>("AudioSource");
    RegisterComponent<AudioListener, Behaviour>("AudioListener");
}

}  // namespace engine
