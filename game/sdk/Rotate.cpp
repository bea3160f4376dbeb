/*
 * Swings the object as 60·sin(t) of level time: 0 at load, about 50.5 degrees at t = 1.
 */
#include "game/sdk/Rotate.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Lumbrook {

void Rotate::Update() {
    const float y = 60.f * std::sin(engine::Time::TimeSinceLevelLoad());
    // The angle is set outright, not accumulated, so frame rate causes no drift.
    GetSceneObject()->GetTransform()->SetEulerAngles({0.f, y, 0.f});
}

}  // namespace Lumbrook
