/*
 * Keeps each root's slot index in the root itself, so membership tests and removal need no search.
 * Removal leaves a null gap, and any step that shifts slots must rewrite rootSlot to match.
 */
#include "engine/core/RootList.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

std::vector<Transform*> RootList::Snapshot() const {
    std::vector<Transform*> out;
    out.reserve(count);
    for (Transform* t : *this) out.push_back(t);
    return out;
}

bool RootList::Contains(const Transform* t) const {
    int32_t i = t->rootSlot;
    // A root of another list may hold an index in range here, so the slot must also point back to
    // t.
    return i >= 0 && size_t(i) < slots.size() && slots[i] == t;
}

void RootList::PushBack(Transform* t) {
    Tidy();
    t->rootSlot = static_cast<int32_t>(slots.size());
    slots.push_back(t);
    ++count;
}

void RootList::Remove(Transform* t) {
    if (!Contains(t)) return;
    slots[t->rootSlot] = nullptr;
    t->rootSlot = -1;
    --count;
    if (count == 0) slots.clear();
}

void RootList::Tidy() {
    // With 10 live roots, compaction waits until there are more than 36 slots.
    if (slots.size() > 2 * count + 16) Compact();
}

void RootList::Compact() {
    size_t w = 0;
    for (Transform* t : slots) {
        if (!t) continue;
        t->rootSlot = static_cast<int32_t>(w);
        slots[w++] = t;
    }
    slots.resize(w);
}

int RootList::IndexOf(const Transform* t) const {
    if (!Contains(t)) return -1;
    int live = 0;
    for (int32_t i = 0; i < t->rootSlot; ++i)
        if (slots[i]) ++live;
    return live;
}

void RootList::Move(Transform* t, int index) {
    if (!Contains(t)) return;
    // Without gaps, slot positions equal live positions, so index can be used directly.
    Compact();
    slots.erase(slots.begin() + t->rootSlot);
    index = std::clamp(index, 0, static_cast<int>(slots.size()));
    slots.insert(slots.begin() + index, t);
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->rootSlot = static_cast<int32_t>(i);
}

}  // namespace engine
