#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Matrix {
    std::array<uint32_t, PhysicsLayers::kLayerCount> collides;  // bit b of row a: a meets b
    uint32_t version = 1;
    Matrix() { collides.fill(~0u); }
};

Matrix& Table() {
    static Matrix m;
    return m;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kLayerCount; }
}  // namespace

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("PhysicsLayers: layer {} is out of range 0..31; name '{}' not set", layer, name);
        return;
    }
    std::array<std::string, kLayerCount> names;
    for (int i = 0; i < kLayerCount; ++i) names[i] = LayerMask::LayerToName(i);
    names[layer] = std::move(name);
    LayerMask::SetLayerNames(names);
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("PhysicsLayers: IgnoreLayerCollision({}, {}) outside layers 0..31", a, b);
        return;
    }
    auto& m = Table().collides;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    ++Table().version;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return !((Table().collides[a] >> b) & 1u);
}

void PhysicsLayers::Reset() {
    LayerMask::ResetLayerNames();
    Table().collides.fill(~0u);
    ++Table().version;
}

uint32_t PhysicsLayers::MatrixVersion() { return Table().version; }

}  // namespace engine
