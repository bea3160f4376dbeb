#pragma once
// Which pairs of layers collide, beside the layer names that LayerMask keeps (filled from the
// project settings). The matrix belongs to the project settings too; until content carries
// it, code sets it. Process-wide, like the settings it mirrors.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/FieldTypes.h"

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kLayerCount = LayerMask::kLayerCount;
    static constexpr int kIgnoreRaycastLayer = 2;

    // The names are LayerMask's; these are shortcuts.
    static std::string LayerToName(int layer) { return LayerMask::LayerToName(layer); }
    static int NameToLayer(std::string_view name) { return LayerMask::NameToLayer(name); }
    static void SetLayerName(int layer, std::string name);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

    // Built-in layer names, every pair colliding.
    static void Reset();
    // Bumped whenever the matrix changes, so the physics world refilters its pairs.
    static uint32_t MatrixVersion();
};

// Every layer but "Ignore Raycast": what ray casts see when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << PhysicsLayers::kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

}  // namespace engine
