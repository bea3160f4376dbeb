#include "engine/core/ComponentArena.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define ISLANDS_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLANDS_ARENA_OFF 1
#endif
#endif

namespace engine {

namespace {

constexpr size_t kGrain = 16;       // cell sizes step by this; runs start on a cache line
constexpr size_t kLargest = 1024;   // bigger components take the ordinary heap
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kLargestChunk = 2 * 1024 * 1024;  // one huge page where the system gives them

struct FreeCell {
    FreeCell* next;
};

struct SizeClass {
    FreeCell* free = nullptr;
    unsigned char* cursor = nullptr;
    unsigned char* limit = nullptr;
    size_t nextChunk = kFirstChunk;  // runs grow with the count of their components
};

unsigned char* NewChunk(size_t bytes) {
    if (bytes < kLargestChunk) return static_cast<unsigned char*>(::operator new(bytes, std::align_val_t(64)));
    // Many thousands of one kind: a huge page keeps the frame's walk from missing the TLB.
    void* p = ::operator new(bytes, std::align_val_t(kLargestChunk));
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(p);
}

struct Arena {
    std::mutex mutex;  // objects are made on the main thread; this only keeps a stray worker safe
    SizeClass classes[kClasses];
    // Lists have runs of their own: one grown among behaviours of its size would stand
    // between them in the frame's walk.
    SizeClass lists[kClasses];
};

// Never destroyed: components held by other statics may be freed during exit.
Arena& TheArena() {
    static Arena* arena = new Arena();
    return *arena;
}

size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* ComponentArena::Allocate(size_t size, Kind kind) {
#ifndef ISLANDS_ARENA_OFF
    if (size > 0 && size <= kLargest) {
        Arena& a = TheArena();
        std::lock_guard<std::mutex> lock(a.mutex);
        size_t k = ClassOf(size);
        SizeClass& c = (kind == Kind::List ? a.lists : a.classes)[k];
        if (FreeCell* f = c.free) {
            c.free = f->next;
            return f;
        }
        size_t cell = (k + 1) * kGrain;
        if (c.cursor == nullptr || size_t(c.limit - c.cursor) < cell) {
            size_t bytes = std::max(c.nextChunk, cell);
            c.nextChunk = std::min(c.nextChunk * 2, kLargestChunk);
            c.cursor = NewChunk(bytes);
            c.limit = c.cursor + bytes;
        }
        void* p = c.cursor;
        c.cursor += cell;
        return p;
    }
#endif
    return ::operator new(size);
}

void ComponentArena::Free(void* p, size_t size, Kind kind) {
    if (!p) return;
#ifndef ISLANDS_ARENA_OFF
    if (size > 0 && size <= kLargest) {
        Arena& a = TheArena();
        std::lock_guard<std::mutex> lock(a.mutex);
        SizeClass& c = (kind == Kind::List ? a.lists : a.classes)[ClassOf(size)];
        auto* f = static_cast<FreeCell*>(p);
        f->next = c.free;
        c.free = f;
        return;
    }
#endif
    ::operator delete(p);
}

}  // namespace engine
