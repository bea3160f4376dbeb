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
    enum class Kind { Object, List };
    static void* Allocate(size_t size, Kind kind = Kind::Object);
    static void Free(void* p, size_t size, Kind kind = Kind::Object);

    // For a container that lives and dies with its object (a scene object's component list):
    // its block is a cell beside its neighbours' instead of a heap block. Freeing thousands of
    // those in one frame would leave the heap as many small free blocks, which it merges, one
    // by one, on the next large allocation or free.
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T), Kind::List)); }
        void deallocate(T* p, size_t n) { Free(p, n * sizeof(T), Kind::List); }
        template <class U>
        bool operator==(const Allocator<U>&) const { return true; }
    };
};

}  // namespace engine
