#pragma once
// A generic animation-event relay: Trigger(tag) passes the tag to onTrigger's listeners and
// bindings.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AnimationEvent : public engine::Behaviour {
public:
    engine::Event<std::string> onTrigger;

    template <class A>
    void Fields(A& a) {
        a("onTrigger", onTrigger);
    }

    void Trigger(const std::string& tag) { onTrigger.Invoke(tag); }
};
