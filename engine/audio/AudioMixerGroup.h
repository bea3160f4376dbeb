#pragma once
// AudioMixerGroup: the mixer bus sources send to. Its own settings are content.
#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class AudioMixerGroup : public Asset {
public:
    float volume = 1.f;  // linear gain of the bus
    template <class Archive> void Fields(Archive& a) { a("volume", volume); }
};

}  // namespace engine
