/*
 * Picks the hero as target and chooses the spirit's state. StartSearching drops a dead target,
 * looks for a new one if the stat is aggressive, and then runs StateMachine, which sets
 * currentSTATE from the distances to the beacon and the target and hands over to AI_Action.
 */
#include "game/characters/IronSpirit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldTypes.h"
#include "game/characters/FaceAnimation.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/Player.h"

using namespace engine;

void IronSpirit::StartSearching() {
    NPCObject* target = currentTarget.Get();
    if (target && target->GetIsDie()) {
        currentTarget = nullptr;
        target = nullptr;
    }
    // A living target is kept even if another player comes nearer; the sphere is searched only
    // when there is none.
    if (!target && stat && stat->ai_Type == AI_TYPE::AGGRESSIVE) {
        const Vector3 own = GetTransform()->GetPosition();
        std::vector<std::pair<float, Player*>> found;
        for (Collider* c : Physics::OverlapSphere(own, stat->SearchingRadius, LayerMask::GetMask({"Player"}))) {
            auto* p = c ? c->GetSceneObject()->GetComponent<Player>() : nullptr;
            if (p) found.emplace_back(glm::length(p->GetTransform()->GetPosition() - own), p);
        }
        // Nearest first, so the loop below takes the closest player who is still alive.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [d, p] : found)
            if (!p->GetIsDie()) {
                currentTarget = p;
                break;
            }
    }
    StateMachine();
}

void IronSpirit::StateMachine() {
    if (isDie) {
        // A spirit whose stat has no faces has none to change.
        if (FaceAnimation* face = faceAnimation.Get()) face->ChangeFaceCustom("Die");
        return;
    }
    NPCObject* target = currentTarget.Get();
    const ::NPCBeacon* home = NPCBeacon.Get();
    // Without a beacon the distance counts as 0, so the home leash never triggers and a return
    // ends on the next pass.
    const float toHome = home ? glm::length(home->GetTransform()->GetPosition() - GetTransform()->GetPosition()) : 0.f;
    // Returning is held until the spirit is within BEACON_REACHED of home, and the target is
    // ignored meanwhile. Without this it would turn back to the hero as soon as it stepped inside
    // the leash.
    if (currentSTATE == AI_STATE::RETURN) {
        if (toHome < BEACON_REACHED) currentSTATE = AI_STATE::IDLE;
    } else if (target) {
        const float toTarget = GetTargetDistance();
        // The leash is tested before the attack, so a target within reach is still given up when
        // the spirit is too far from home. With no stat the attack distance is 0 and the spirit
        // only follows.
        if (toHome > returnDistance_betweenBeacon || toTarget > returnDistance_betweenTarget)
            currentSTATE = AI_STATE::RETURN;
        else if (toTarget < (stat ? stat->AttackDist : 0.f) && CheckTargetInSight(target->GetTransform()))
            currentSTATE = AI_STATE::ATTACk;
        else
            currentSTATE = AI_STATE::FOLLOW;
    } else {
        currentSTATE = AI_STATE::IDLE;
    }
    AI_Action();
}
