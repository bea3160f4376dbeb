#include "engine/core/Object.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace detail {
ObjectTable::ObjectTable() { AddBlock(); }

void ObjectTable::AddBlock() {
    blocks.push_back(new ObjectSlot[kBlockSize]);
    ids.push_back(new int64_t[kBlockSize]());
    names.push_back(new std::string[kBlockSize]);
}

uint32_t ObjectTable::Acquire(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = next++;
        if ((index >> kBlockBits) >= blocks.size()) AddBlock();
    }
    Slot(index).object = o;
    ++live;
    return index;
}

void ObjectTable::Release(uint32_t index) {
    ObjectSlot& s = Slot(index);
    s.object = nullptr;
    // A short name stays in its row as stale text that the next occupant's name overwrites
    // (GetName asks `named` first): destroying thousands of objects then reads no name row.
    if (s.nameOnHeap) std::string().swap(Name(index));
    s.named = false;
    s.nameOnHeap = false;
    ++s.generation;  // every Ref to the old occupant now answers false
    if (s.generation == 0) s.generation = 1;
    freeList.push_back(index);
    --live;
}
}  // namespace detail

namespace {
int64_t NextInstanceId() {
    static int64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : slot(detail::ObjectTable::Get().Acquire(this)) {
    detail::ObjectTable::Get().InstanceId(slot) = NextInstanceId();
}

Object::~Object() { detail::ObjectTable::Get().Release(slot); }

void Object::SetName(std::string n) {
    auto& table = detail::ObjectTable::Get();
    detail::ObjectSlot& s = table.Slot(slot);
    if (n.empty() && !s.nameOnHeap) {
        s.named = false;
        return;
    }
    std::string& row = table.Name(slot);
    row = std::move(n);
    s.named = !row.empty();
    s.nameOnHeap = row.capacity() > std::string().capacity();
}

}  // namespace engine
