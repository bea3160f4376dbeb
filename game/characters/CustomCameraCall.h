#pragma once
// Called by an animation event or a button: after `delay` seconds the custom camera
// `cameraName` takes over for `duration` seconds.
#include <string>

#include "engine/core/Component.h"

class CustomCameraCall : public engine::Behaviour {
public:
    std::string cameraName;
    float duration = 0.f;
    float delay = 0.f;

    template <class A>
    void Fields(A& a) {
        a("cameraName", cameraName)("duration", duration)("delay", delay);
    }

    void CameraCall();
};
