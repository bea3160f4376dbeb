#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders. UseGlobal follows PhysicsWorld's queriesHitTriggers
// (on by default).
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;

    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
