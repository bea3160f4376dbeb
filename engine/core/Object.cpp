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
    if (s.named) {
        std::string().swap(Name(index));
        s.named = false;
    }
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
    if (n.empty() && !table.Slot(slot).named) return;
    table.Slot(slot).named = !n.empty();
    table.Name(slot) = std::move(n);
}

}  // namespace engine
