#pragma once
// AudioClip: a sound asset. There is no sound device; a clip is known by its length.
#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 2;
    template <class Archive> void Fields(Archive& a) { a("length", length)("frequency", frequency)("channels", channels); }
};

}  // namespace engine
