/*
 * Answers bounds and nearest-point queries straight from a collider's fields and transform,
 * without asking the PhysicsWorld, and ties the collider's lifetime to that system. Each query
 * takes a Frame of the transform, switches on Shape() and applies the same scale rules, so bounds
 * and nearest points describe one shape. ShapeParams() condenses the fields into a value that can
 * be compared to notice edits; SetMesh() repairs its input and raises the version that stands for
 * the mesh there.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A local point v maps to pos + rot * (v * scale): scale acts along the object's own axes, before
// the rotation.
struct Frame {
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

Frame FrameOf(const Collider& c) {
    const Transform* t = c.GetTransform();
    return {t->GetPosition(), t->GetRotation(), t->GetLossyScale()};
}

Bounds Around(const Vector3& center, const Vector3& extents) { return Bounds::FromMinMax(center - extents, center + extents); }

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Radius and the half length of the inner segment of a capsule under scale.
void CapsuleDims(const CapsuleCollider& c, const Vector3& scale, float& radius, float& halfSegment) {
    // The radius follows the larger scale across the axis, the height the scale along it. Radius
    // 0.5, height 2, direction 1 and scale (1, 2, 3) give radius 1.5 and half segment 2 - 1.5 =
    // 0.5. A height shorter than the two caps gives 0, a sphere.
    int d = std::clamp(c.direction, 0, 2);
    Vector3 s = glm::abs(scale);
    float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    radius = c.radius * across;
    halfSegment = std::max(0.f, c.height * s[d] * 0.5f - radius);
}

Vector3 AxisOf(int direction) {
    Vector3 a(0.f);
    a[std::clamp(direction, 0, 2)] = 1.f;
    return a;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule shrunk to a sphere has both ends in one place; returning here avoids dividing by
    // zero.
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Nearest point of triangle abc to p (the region walk from Ericson's book).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The dot products place p against the corners first, then the edges, and the face is what
    // remains. The order matters, as later tests rely on the earlier regions being ruled out.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Beside edge ab: with a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 = 4 and d3 = -12, so
    // the factor is 4 / 16 and the answer (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of a, b and c. In the same triangle p (1,1,5) gives
    // 128, 64 and 64, hence (1,1,0).
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

std::vector<Vector3> WorldVertices(const MeshCollider& m, const Frame& f) {
    std::vector<Vector3> out;
    out.reserve(m.Vertices().size());
    for (const Vector3& v : m.Vertices()) out.push_back(f.pos + f.rot * (v * f.scale));
    return out;
}

}  // namespace

// ---- lifecycle ----

void Collider::OnEnable() { GetWorld().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    // A negative proxy means not registered, so the call from OnDestroy after an earlier disable
    // does nothing.
    if (proxy < 0) return;
    if (PhysicsWorld* pw = GetWorld().FindSystem<PhysicsWorld>()) pw->Unregister(this);
}

void Collider::OnDestroy() {
    // Must come before the parked test: switching off is what can leave a Bullet object parked,
    // and Forget then has to drop it.
    OnDisable();
    if (parked < 0) return;
    if (PhysicsWorld* pw = GetWorld().FindSystem<PhysicsWorld>()) pw->Forget(this);
    parked = -1;
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    // A body answers to one collider, so another collider on the same object gets nullptr.
    return rb && rb->GetBodyCollider() == this ? rb : nullptr;
}

// ---- geometry ----

Bounds Collider::GetBounds() const {
    Frame f = FrameOf(*this);
    switch (Shape()) {
    case ColliderShape::Box: {
        auto& b = static_cast<const BoxCollider&>(*this);
        Vector3 half = glm::abs(b.size * f.scale) * 0.5f;
        glm::mat3 r = glm::mat3_cast(f.rot);
        Vector3 ext(0.f);
        // Each rotated box axis adds its absolute reach to the world axes. A cube with half size 1
        // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x and y.
        for (int col = 0; col < 3; ++col) ext += glm::abs(r[col]) * half[col];
        return Around(f.pos + f.rot * (b.center * f.scale), ext);
    }
    case ColliderShape::Sphere: {
        auto& s = static_cast<const SphereCollider&>(*this);
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
        // scale (1, 2, -3) gives 1.5.
        float r = std::fabs(s.radius) * MaxAbs(f.scale);
        return Around(f.pos + f.rot * (s.center * f.scale), Vector3(r));
    }
    case ColliderShape::Capsule: {
        auto& c = static_cast<const CapsuleCollider&>(*this);
        float r, half;
        CapsuleDims(c, f.scale, r, half);
        Vector3 mid = f.pos + f.rot * (c.center * f.scale);
        Vector3 axis = f.rot * AxisOf(c.direction);
        return Around(mid, glm::abs(axis) * half + Vector3(r));
    }
    case ColliderShape::Mesh: {
        auto verts = WorldVertices(static_cast<const MeshCollider&>(*this), f);
        if (verts.empty()) return Around(f.pos, Vector3(0.f));
        // Starts from a real vertex, since a default box would pull the origin into the bounds.
        Bounds b = Around(verts[0], Vector3(0.f));
        for (const Vector3& v : verts) b.Encapsulate(v);
        return b;
    }
    }
    return Around(f.pos, Vector3(0.f));
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    Frame f = FrameOf(*this);
    switch (Shape()) {
    case ColliderShape::Box: {
        auto& b = static_cast<const BoxCollider&>(*this);
        Vector3 c = b.center * f.scale;
        Vector3 half = glm::abs(b.size * f.scale) * 0.5f;
        // Undoes position and rotation but not scale, so lengths stay in world units; centre and
        // half size are scaled to match. A negative scale mirrors the centre, while abs keeps the
        // half size valid for the clamp.
        Vector3 local = glm::inverse(f.rot) * (point - f.pos);
        return f.pos + f.rot * glm::clamp(local, c - half, c + half);
    }
    case ColliderShape::Sphere: {
        auto& s = static_cast<const SphereCollider&>(*this);
        Vector3 c = f.pos + f.rot * (s.center * f.scale);
        float r = std::fabs(s.radius) * MaxAbs(f.scale);
        Vector3 d = point - c;
        float len = glm::length(d);
        // The inside test also covers a point exactly at the centre, where len is 0 and the
        // division would fail.
        return len <= r ? point : c + d * (r / len);
    }
    case ColliderShape::Capsule: {
        auto& c = static_cast<const CapsuleCollider&>(*this);
        float r, half;
        CapsuleDims(c, f.scale, r, half);
        Vector3 mid = f.pos + f.rot * (c.center * f.scale);
        Vector3 axis = f.rot * AxisOf(c.direction);
        Vector3 s = ClosestOnSegment(point, mid - axis * half, mid + axis * half);
        Vector3 d = point - s;
        float len = glm::length(d);
        return len <= r ? point : s + d * (r / len);
    }
    case ColliderShape::Mesh: {
        auto& m = static_cast<const MeshCollider&>(*this);
        auto verts = WorldVertices(m, f);
        if (verts.empty()) return f.pos;
        if (m.convex) {
            btConvexHullShape hull;
            // The vertices are already in world space, hence the identity transform below. Passing
            // false puts off the box update until recalcLocalAabb has the full set.
            for (const Vector3& v : verts) hull.addPoint(btVector3(v.x, v.y, v.z), false);
            hull.recalcLocalAabb();
            // Without this Bullet's default margin would push the answer outside the real hull.
            hull.setMargin(0.f);
            btGjkEpaSolver2::sResults res;
            btTransform identity;
            identity.setIdentity();
            btScalar d = btGjkEpaSolver2::SignedDistance(btVector3(point.x, point.y, point.z), 0.f, &hull,
                                                        identity, res);
            if (d <= 0.f) return point;
            // The first witness lies on the hull, the second on the query point.
            const btVector3& w = res.witnesses[0];
            return {w.x(), w.y(), w.z()};
        }
        const auto& idx = m.Indices();
        // A vertex is the fallback when no triangle is usable; distances stay squared, as they are
        // only compared.
        Vector3 best = verts[0];
        float bestD = glm::dot(point - best, point - best);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            auto bad = [&](int k) { return k < 0 || size_t(k) >= verts.size(); };
            // Indices loaded through Fields() do not pass SetMesh's repair, so they are checked
            // again before use.
            if (bad(idx[i]) || bad(idx[i + 1]) || bad(idx[i + 2])) continue;
            Vector3 q = ClosestOnTriangle(point, verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]]);
            float d = glm::dot(point - q, point - q);
            if (d < bestD) {
                bestD = d;
                best = q;
            }
        }
        return best;
    }
    }
    return f.pos;
}

// ---- shapes ----

ColliderShapeParams BoxCollider::ShapeParams() const {
    return {ColliderShape::Box, center, size, 1, false, 0};
}

ColliderShapeParams SphereCollider::ShapeParams() const {
    // Unused slots hold constants, so they cannot make two equal spheres compare as different.
    return {ColliderShape::Sphere, center, Vector3(radius, 0.f, 0.f), 1, false, 0};
}

ColliderShapeParams CapsuleCollider::ShapeParams() const {
    return {ColliderShape::Capsule, center, Vector3(radius, height, 0.f), direction, false, 0};
}

ColliderShapeParams MeshCollider::ShapeParams() const {
    // The version stands in for the vertex and index lists, which spares comparing them element by
    // element.
    return {ColliderShape::Mesh, Vector3(0.f), Vector3(0.f), 1, convex, meshVersion};
}

void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> i) {
    if (i.size() % 3 != 0) {
        Log::Error("MeshCollider '{}': {} indices is not a whole number of triangles; the rest is dropped",
                   GetSceneObject() ? GetSceneObject()->GetName() : std::string(), i.size());
        // Eight indices become six, keeping two whole triangles.
        i.resize(i.size() - i.size() % 3);
    }
    for (int& k : i) {
        if (k < 0 || size_t(k) >= v.size()) {
            Log::Error("MeshCollider '{}': index {} past the {} vertices; set to 0",
                       GetSceneObject() ? GetSceneObject()->GetName() : std::string(), k, v.size());
            k = 0;
        }
    }
    vertices = std::move(v);
    indices = std::move(i);
    // Raised even when the new mesh equals the old, so the next comparison of ShapeParams() sees a
    // change.
    ++meshVersion;
}

}  // namespace engine
