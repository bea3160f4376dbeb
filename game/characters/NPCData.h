#pragma once
// An older stat asset kept for content; nothing in the game reads it.
#include "engine/content/Asset.h"
#include "engine/content/Template.h"

class NPCData : public engine::Asset {
public:
    int ID = 0;
    int MaxHp = 10;
    int MoveSpeed = 0;
    engine::Ref<engine::Template> Prefab;

    template <class A>
    void Fields(A& a) {
        a("ID", ID)("MaxHp", MaxHp)("MoveSpeed", MoveSpeed)("Prefab", Prefab);
    }
};
