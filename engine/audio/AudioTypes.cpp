#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RegisterType.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioClip>("AudioClip");
    RegisterType<AudioMixerGroup>("AudioMixerGroup");
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
}

}  // namespace engine
