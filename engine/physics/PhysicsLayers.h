#pragma once
// The 32 layers physics knows by name, and which pairs of layers collide. The names and the
// matrix belong to the project settings; content loading fills this table, code may set it.
// Process-wide, like the settings it mirrors.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    // "" for an unnamed layer or one out of range.
    static const std::string& LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

    // The built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"), every
    // pair colliding.
    static void Reset();
    // Bumped whenever the matrix changes, so the physics world refilters its pairs.
    static uint32_t MatrixVersion();
};

// A bit per layer. Converts to and from the plain int mask that queries take.
struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    // Mask of the named layers; an unknown name logs an error and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int NameToLayer(std::string_view name) { return PhysicsLayers::NameToLayer(name); }
    static std::string LayerToName(int layer) { return PhysicsLayers::LayerToName(layer); }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
};

// Every layer but "Ignore Raycast": what queries see when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << PhysicsLayers::kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

}  // namespace engine
