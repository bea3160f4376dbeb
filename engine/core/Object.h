#pragma once
// Object is the base of everything the engine owns. Ref<T> is the only way to keep an object
// past one call: a slot index plus a generation, so a stale handle answers false and never
// dangles (the slot's generation moves on when the object dies).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool named = false;     // its name in the table is the occupant's and not empty
    bool nameOnHeap = false;  // that name's text lives outside the string (freeing must free it)
};
inline const std::string kUnnamed;
// Slots live in fixed-size blocks so that a slot's address never moves while the table grows.
class ObjectTable {
public:
    static constexpr uint32_t kBlockBits = 12;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;

    // Never destroyed: objects held by other statics may die during exit.
    static ObjectTable& Get() {
        static ObjectTable* table = new ObjectTable();
        return *table;
    }
    ObjectSlot& Slot(uint32_t index) { return blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
    int64_t& InstanceId(uint32_t index) { return ids[index >> kBlockBits][index & (kBlockSize - 1)]; }
    std::string& Name(uint32_t index) { return names[index >> kBlockBits][index & (kBlockSize - 1)]; }
    uint32_t Acquire(Object* o);
    void Release(uint32_t index);
    size_t LiveCount() const { return live; }

private:
    ObjectTable();
    void AddBlock();
    // Three tables with one row per slot: handles check the first; instance ids and names,
    // which only lookups read, live here instead of in the object, because the frame walks
    // behaviours packed together and every byte they carry is a byte more per call.
    std::vector<ObjectSlot*> blocks;
    std::vector<int64_t*> ids;
    std::vector<std::string*> names;
    std::vector<uint32_t> freeList;
    uint32_t next = 1;  // slot 0 is never used: a default Ref points at it
    size_t live = 0;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const {
        auto& table = detail::ObjectTable::Get();
        return table.Slot(slot).named ? table.Name(slot) : detail::kUnnamed;
    }
    void SetName(std::string n);
    // Unique for the process; never reused.
    int64_t GetInstanceID() const { return detail::ObjectTable::Get().InstanceId(slot); }

    uint32_t SlotIndex() const { return slot; }
    uint32_t SlotGeneration() const { return detail::ObjectTable::Get().Slot(slot).generation; }

    // Objects alive right now, in the whole process (assets and scene objects alike).
    static size_t LiveObjectCount() { return detail::ObjectTable::Get().LiveCount(); }

private:
    // The only state of its own: name and instance id live in the object table. The bytes
    // after it are the subclasses' (a component's flags fill them).
    uint32_t slot;
};

// A checked handle. Cheap to copy (8 bytes), safe to keep anywhere, false once its object is
// gone. Get() returns a raw pointer for use within the current call only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* o) { Assign(o); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : index(other.RawIndex()), generation(other.RawGeneration()) {}

    T* Get() const {
        if (index == 0) return nullptr;
        const detail::ObjectSlot& s = detail::ObjectTable::Get().Slot(index);
        return s.generation == generation ? static_cast<T*>(s.object) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { index = 0; generation = 0; }
    // True when this handle was never set (as opposed to set and since destroyed).
    bool IsUnset() const { return index == 0; }

    bool operator==(const Ref& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const Ref& o) const { return !(*this == o); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return Get() != nullptr; }
    bool operator<(const Ref& o) const { return index != o.index ? index < o.index : generation < o.generation; }

    uint32_t RawIndex() const { return index; }
    uint32_t RawGeneration() const { return generation; }

    // A Ref<T> from a Ref to a base: checked cast (dynamic_cast); false when not a T.
    template <class U>
    static Ref<T> Cast(const Ref<U>& other) {
        return Ref<T>(dynamic_cast<const T*>(other.Get()));
    }

private:
    friend class World;
    Ref(uint32_t i, uint32_t g) : index(i), generation(g) {}
    void Assign(const T* o) {
        if (!o) return;
        const Object* base = o;
        index = base->SlotIndex();
        generation = base->SlotGeneration();
    }
    uint32_t index = 0;
    uint32_t generation = 0;
};

template <class T>
Ref<T> MakeRef(T* o) {
    return Ref<T>(o);
}

struct RefHash {
    template <class T>
    size_t operator()(const Ref<T>& r) const {
        return std::hash<uint64_t>()((uint64_t(r.RawIndex()) << 32) | r.RawGeneration());
    }
};

}  // namespace engine
