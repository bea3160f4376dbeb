#include "engine/core/Object.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace detail {
ObjectTable::ObjectTable() { blocks.push_back(new ObjectSlot[kBlockSize]); }

uint32_t ObjectTable::Acquire(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = next++;
        if ((index >> kBlockBits) >= blocks.size()) blocks.push_back(new ObjectSlot[kBlockSize]);
    }
    Slot(index).object = o;
    ++live;
    return index;
}

void ObjectTable::Release(uint32_t index) {
    ObjectSlot& s = Slot(index);
    s.object = nullptr;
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

Object::Object() : slot(detail::ObjectTable::Get().Acquire(this)), instanceId(NextInstanceId()) {}

Object::~Object() { detail::ObjectTable::Get().Release(slot); }

const std::string& Object::NoName() {
    static const std::string* none = new std::string();
    return *none;
}

void Object::SetName(std::string n) {
    if (name) *name = std::move(n);
    else if (!n.empty()) name = std::make_unique<std::string>(std::move(n));
}

}  // namespace engine
