#pragma once
// A decorative tentacle that rises the first time the hero walks into its trigger on this
// install; the local store's "tentacledeco" keeps it down afterwards.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class TentacleDeco : public engine::Behaviour {
public:
    static constexpr const char* kStoreKey = "tentacledeco";

    engine::Ref<engine::Animator> animator;

    template <class A>
    void Fields(A& a) {
        a("animator", animator);
    }

    void OnTriggerEnter(engine::Collider* other) override;
};
