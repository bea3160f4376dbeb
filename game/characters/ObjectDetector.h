#pragma once
// A reach trigger: collects what its owner may act on (breakable resources that can break
// now, enemies) while they stay inside, then switches its collider off so one swing takes
// one batch. ClearObjectList empties the list and switches it back on.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class ObjectDetector : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Collider>> triggeredObjects;
    engine::Ref<engine::Collider> detector;

    template <class A>
    void Fields(A& a) {
        a("detector", detector);
    }

    // Whether a collider belongs to a breakable world resource that can break now. The
    // world layer answers it; until then no resource is collected.
    static inline std::function<bool(engine::Collider*)> isBreakableNow;

    void OnTriggerStay(engine::Collider* other) override;
    virtual void ClearObjectList();

    // Only the entries still alive.
    std::vector<engine::Collider*> GetTriggerdObjects() const;

protected:
    bool Contains(const engine::Collider* c) const;
    // Collects `other` when absent; afterwards switches the detector off if anything is held.
    void Collect(engine::Collider* other);
    void CloseWhenFilled();
};
