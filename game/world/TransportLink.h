#pragma once
// A raft dock paired with a dock on another shore. Stepping onto it calls a pooled raft up out
// of the water; the hero jumps aboard, sails to the other dock and jumps ashore, and the raft
// sinks back into the pool. The ride takes 5.75 s, during which the hero is carried: no other
// dock, teleport or ride takes him.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/TriggerEvent.h"
#include "game/world/TransportType.h"

class TransportLink : public engine::Behaviour {
public:
    static constexpr float RISE = 0.75f;
    static constexpr float BOARD = 1.75f;
    static constexpr float SAIL = 4.75f;
    static constexpr float LAND = 5.75f;
    static constexpr float SINK_DEPTH = 3.f;

    TransportType transportType = TransportType::RAFT;
    engine::Ref<TransportLink> destLink;
    engine::Ref<TriggerEvent> triggerEvent;
    engine::Vector3 dropPosition{0.f};
    engine::Vector3 transportSpawnPosition{0.f};
    engine::Vector3 transportSpawnRotation{0.f};

    template <class A>
    void Fields(A& a) {
        a("transportType", transportType)("destLink", destLink)("triggerEvent", triggerEvent)("dropPosition", dropPosition)(
            "transportSpawnPosition", transportSpawnPosition)("transportSpawnRotation", transportSpawnRotation);
    }

    // The pool key of this dock's carrier: "Transport/Raft" for RAFT.
    std::string GetTransportTag() const;
    bool IsRiding() const { return triggered; }
    // The dock's trigger-enter relay.
    void OnDockEnter(engine::Collider* other);

    // Takes the hero off any raft he is riding, keeping his place in the world. Whatever
    // clears the pool's temporary objects (a scene change, a revive) calls it first, or the
    // hero would go back to the pool with the raft.
    static void DetachHeroFromRaft();

protected:
    void Awake() override;

private:
    void Ride();
    bool triggered = false;
};
