#pragma once
// Marks a piece of an island's scenery that pops in when the island opens. Its scale and
// position as authored are taken once, before the island set-up hides the piece: the set-up
// captures every tag first, and a tag it did not see captures itself when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class IslandAppearTag : public engine::Behaviour {
public:
    // Takes the local scale and position as they are now; later calls keep the first.
    void Capture();
    bool IsCaptured() const { return captured; }
    engine::Vector3 GetDefaultScale() const { return defaultScale; }
    engine::Vector3 GetDefaultPosition() const { return defaultPosition; }

    template <class A>
    void Fields(A&) {}

protected:
    void Awake() override { Capture(); }

private:
    engine::Vector3 defaultScale{1.f};
    engine::Vector3 defaultPosition{0.f};
    bool captured = false;
};
