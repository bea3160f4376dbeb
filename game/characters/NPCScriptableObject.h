#pragma once
// An NPC's stats: what a beacon spawns, how hard it hits and is hit, how it searches and
// patrols, its face offsets and its drops. Kill counts and quest goals count per ID.
#include <map>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/core/Math.h"
#include "game/characters/AI_STATE.h"
#include "game/characters/ItemDropTableScriptable.h"

class NPCScriptableObject : public engine::Asset {
public:
    // Texture offsets of the eyes and the mouth for one expression.
    struct faceOffset {
        engine::Vector2 eyeOffset{0.f};
        engine::Vector2 mouthOffset{0.f};
        template <class A>
        void Fields(A& a) {
            a("eyeOffset", eyeOffset)("mouthOffset", mouthOffset);
        }
    };

    int ID = 0;
    std::string Name;
    std::string Description;
    AI_TYPE ai_Type = AI_TYPE::NEUTRAL;
    int MaxHp = 0;
    int Level = 0;
    float MoveSpeed = 0.f;
    int Damage = 0;
    int Armor = 0;
    float SearchingRadius = 0.f;
    float AttackDist = 0.f;
    bool enablePatrol = true;
    float patrolRange = 3.f;
    float patrolMoveSpeed = 0.f;
    engine::Vector2 patrolTime{5.f, 10.f};
    bool enableSleep = false;
    engine::Vector3 sleepParticlePosition{0.f, 0.75f, 0.f};
    bool faceAnimation = false;
    std::map<std::string, faceOffset> faceDicCustom;
    // Keyed by the state's name ("IDLE", "ATTACk" ...); see FaceForState.
    std::map<std::string, faceOffset> faceDicForAi_State;
    engine::Ref<ItemDropTableScriptable> itemDropTable;
    engine::Ref<engine::Template> Prefab;

    template <class A>
    void Fields(A& a) {
        a("ID", ID)("Name", Name)("Description", Description)("ai_Type", ai_Type)("MaxHp", MaxHp)("Level", Level)(
            "MoveSpeed", MoveSpeed)("Damage", Damage)("Armor", Armor)("SearchingRadius", SearchingRadius)(
            "AttackDist", AttackDist)("enablePatrol", enablePatrol)("patrolRange", patrolRange)(
            "patrolMoveSpeed", patrolMoveSpeed)("patrolTime", patrolTime)("enableSleep", enableSleep)(
            "sleepParticlePosition", sleepParticlePosition)("faceAnimation", faceAnimation)(
            "faceDicCustom", faceDicCustom)("faceDicForAi_State", faceDicForAi_State)(
            "itemDropTable", itemDropTable)("Prefab", Prefab);
    }

    // The face for a state, or nullptr when the map has none.
    const faceOffset* FaceForState(AI_STATE state) const {
        auto it = faceDicForAi_State.find(engine::EnumToString(state));
        return it == faceDicForAi_State.end() ? nullptr : &it->second;
    }
};
