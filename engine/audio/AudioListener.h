#pragma once
// AudioListener: the ears, on the main camera. Its volume is global: the sounds option of the
// game mutes everything through it.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float GetVolume();
    // Clamped to 0..1.
    static void SetVolume(float v);
    static bool GetPause();
    static void SetPause(bool paused);
    // Back to volume 1, not paused (a fresh process).
    static void Reset();
};

}  // namespace engine
