/*
 * Keeps one table of layer names and a symmetric matrix of which layers meet, with a counter that
 * moves on when the matrix may have changed. Setters log and change nothing for a layer outside
 * 0..31. PhysicsWorld compares the counter with its own copy when it syncs and rebuilds its
 * colliders if they differ.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, PhysicsLayers::kLayerCount> names;
    std::array<uint32_t, PhysicsLayers::kLayerCount> collides;  // bit b of row a: a meets b
    uint32_t version = 1;
    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(~0u);
        // Counts on instead of restarting, so a world that synced earlier notices the reset.
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kLayerCount; }
}  // namespace

const std::string& PhysicsLayers::LayerToName(int layer) {
    static const std::string empty;
    return InRange(layer) ? Table().names[layer] : empty;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed slots hold "", so without this an empty name would match one, slot 3 after a Reset.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("PhysicsLayers: layer {} is out of range 0..31; name '{}' not set", layer, name);
        return;
    }
    Table().names[layer] = std::move(name);
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("PhysicsLayers: IgnoreLayerCollision({}, {}) outside layers 0..31", a, b);
        return;
    }
    auto& m = Table().collides;
    // Both rows change together to keep the matrix symmetric: ignoring (4, 5) clears bit 5 of row
    // 4 and bit 4 of row 5.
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
    // A layer out of range therefore counts as colliding in LayersCollide.
    if (!InRange(a) || !InRange(b)) return false;
    return !((Table().collides[a] >> b) & 1u);
}

void PhysicsLayers::Reset() { Table().Reset(); }

uint32_t PhysicsLayers::MatrixVersion() { return Table().version; }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = PhysicsLayers::NameToLayer(n);
        if (layer < 0) {
            Log::Error("LayerMask.GetMask: no layer named '{}'", n);
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
