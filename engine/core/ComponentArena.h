#pragma once
// ComponentArena: where components (and scene objects) live. Components of one size share a run of fixed-size
// cells, handed out in creation order, so the frame, which visits behaviours in the order
// they were enabled, walks memory forward instead of hopping between scattered heap blocks.
// Freed cells are reused (newest first); the memory is kept for the process.
// Sanitizer builds use the ordinary heap so that use after free is still caught.
#include <cstddef>

namespace engine {

class ComponentArena {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
};

}  // namespace engine
