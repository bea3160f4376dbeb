#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct LayerTable {
    std::array<uint32_t, PhysicsLayers::kLayerCount> collides;  // bit b of row a: a meets b
    uint32_t version = 1;
    LayerTable() { Reset(); }
    void Reset() {
        collides.fill(~0u);
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kLayerCount; }
}  // namespace

std::string PhysicsLayers::LayerToName(int layer) { return LayerMask::LayerToName(layer); }
int PhysicsLayers::NameToLayer(std::string_view name) { return LayerMask::NameToLayer(name); }
void PhysicsLayers::SetLayerName(int layer, std::string name) { LayerMask::SetLayerName(layer, std::move(name)); }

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
    Table().Reset();
    LayerMask::ResetLayerNames();
}

uint32_t PhysicsLayers::MatrixVersion() { return Table().version; }

}  // namespace engine
