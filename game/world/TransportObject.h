#pragma once
// The raft template's marker: where the hero stands aboard, in the raft's local space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TransportObject : public engine::Behaviour {
public:
    engine::Vector3 ridePosition{0.f};

    template <class A>
    void Fields(A& a) {
        a("ridePosition", ridePosition);
    }

    engine::Vector3 GetRidePosition() const { return ridePosition; }
};
