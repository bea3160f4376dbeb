#pragma once
// RootList: a scene's root transforms in sibling order. Adding at the end and removing any
// root are constant time: a removed root leaves a gap, closed by Tidy() once the gaps
// outnumber the roots (the world tidies after its destroy queue, so a frame that destroys
// thousands of roots never shifts the survivors while it runs). Iteration and size() see
// the live roots only, in order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class RootList {
public:
    class Iterator {
    public:
        using value_type = Transform*;
        using difference_type = std::ptrdiff_t;
        Transform* operator*() const { return *at; }
        Iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& o) const { return at == o.at; }
        bool operator!=(const Iterator& o) const { return at != o.at; }

    private:
        friend class RootList;
        Iterator(Transform* const* a, Transform* const* e) : at(a), end(e) { Skip(); }
        void Skip() {
            while (at != end && !*at) ++at;
        }
        Transform* const* at;
        Transform* const* end;
    };

    Iterator begin() const { return {slots.data(), slots.data() + slots.size()}; }
    Iterator end() const { return {slots.data() + slots.size(), slots.data() + slots.size()}; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // A copy of the live roots, for walks whose callbacks may add or remove roots.
    std::vector<Transform*> Snapshot() const;

    void PushBack(Transform* t);
    // No-op when t is not one of these roots.
    void Remove(Transform* t);
    // Position among the live roots, or -1.
    int IndexOf(const Transform* t) const;
    // Moves a root to `index` among the live roots (clamped).
    void Move(Transform* t, int index);
    bool Contains(const Transform* t) const;
    // Closes the gaps when they outnumber the roots.
    void Tidy();

private:
    void Compact();
    std::vector<Transform*> slots;  // nullptr marks a removed root
    size_t count = 0;
};

}  // namespace engine
