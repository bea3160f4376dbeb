#pragma once
// Colliders: the shapes physics knows a scene object by. A collider takes part while it is
// enabled and its object is active in the hierarchy: it registers with the world's
// PhysicsWorld on OnEnable and leaves it on OnDisable / OnDestroy. Its size follows the
// transform's lossy scale. The public fields may be edited at any time; the change reaches
// the physics world at the next step (or Physics::SyncTransforms()).
//
// Trigger contacts: see PhysicsWorld.h. In short, a collider switched off or destroyed
// leaves its pairs silently: the other side gets no OnTriggerExit.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Geometry.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
class JsonReader;

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh };

// What a collider's Bullet shape is built from, compared each step to see edits.
struct ColliderShapeParams {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{0.f};
    Vector3 size{1.f};  // box size; sphere/capsule use x as radius, y as height
    int direction = 1;
    bool convex = false;
    uint32_t meshVersion = 0;
    bool operator==(const ColliderShapeParams&) const = default;
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;

    virtual ColliderShape Shape() const = 0;
    // World-space axis-aligned bounds of the shape as the transform stands now.
    Bounds GetBounds() const;
    // The point of the collider nearest to `point` (the point itself when inside). Mesh
    // colliders that are not convex answer with the nearest point of their surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    // The enabled Rigidbody on this collider's object that drives it, or nullptr.
    Rigidbody* GetAttachedRigidbody() const;
    // Registered with the physics world right now.
    bool IsRegistered() const { return proxy >= 0; }

    virtual ColliderShapeParams ShapeParams() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    int32_t proxy = -1;  // slot in the physics world while registered
    int32_t parked = -1;  // its Bullet object kept while switched off, for a cheap return
};

class BoxCollider final : public Collider {
public:
    Vector3 center{0.f};
    Vector3 size{1.f};

    ColliderShape Shape() const override { return ColliderShape::Box; }
    ColliderShapeParams ShapeParams() const override;
    template <class Archive> void Fields(Archive& a) { a("isTrigger", isTrigger)("center", center)("size", size); }
};

class SphereCollider final : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;

    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    ColliderShapeParams ShapeParams() const override;
    template <class Archive> void Fields(Archive& a) { a("isTrigger", isTrigger)("center", center)("radius", radius); }
};

// Height is the whole length, end caps included; direction is the local axis (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    ColliderShapeParams ShapeParams() const override;
    template <class Archive> void Fields(Archive& a) {
        a("isTrigger", isTrigger)("center", center)("radius", radius)("height", height)("direction", direction);
    }
};

// A mesh from a vertex list and a triangle index list (three per triangle, as a render
// Mesh holds them), in the object's local space; both are content fields. Convex: the hull of the vertices (may be a trigger, may move with a dynamic
// body). Not convex: a static triangle mesh (ground, cliffs); on a dynamic body it is
// treated as convex, with an error.
class MeshCollider final : public Collider {
public:
    bool convex = false;

    // Bad indices are logged and set to 0; a last incomplete triangle is dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    uint32_t MeshVersion() const { return meshVersion; }

    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    ColliderShapeParams ShapeParams() const override;
    template <class Archive> void Fields(Archive& a) {
        a("isTrigger", isTrigger)("convex", convex)("vertices", vertices)("triangles", indices);
        if constexpr (std::is_same_v<Archive, JsonReader>) ++meshVersion;
    }

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    uint32_t meshVersion = 0;
};

}  // namespace engine
