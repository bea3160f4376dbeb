/*
 * Picks the creature's next AI state from its present state, target, stat and distances, then runs
 * AI_Action() in that state. The order of the tests matters: calm prey with a target flees before
 * anything else, and a creature in RETURN ignores its target until it is within 2 units of its
 * beacon.
 */
#include "game/characters/Enemy.h"

#include "engine/core/Transform.h"
#include "game/characters/NPCBeacon.h"

using namespace engine;

void Enemy::StateMachine() {
    NPCObject* target = currentTarget.Get();
    ::NPCBeacon* home = NPCBeacon.Get();
    const AI_TYPE type = stat ? stat->ai_Type : AI_TYPE::NEUTRAL;
    const bool calm = currentSTATE == AI_STATE::IDLE || currentSTATE == AI_STATE::PATROL || currentSTATE == AI_STATE::FOLLOW;

    if (type == AI_TYPE::PREY && calm && target) {
        currentSTATE = AI_STATE::RUNAWAY;
    } else if (currentSTATE == AI_STATE::RETURN) {
        // Without a beacon there is no home to reach: the post is where it stands.
        const float d = home ? glm::length(home->GetTransform()->GetPosition() - GetTransform()->GetPosition()) : 0.f;
        if (d < 2.f) currentSTATE = AI_STATE::IDLE;
    } else if (target) {
        // Without a beacon toHome is 0, so with a non-negative beacon limit only the target's
        // distance can send the creature home.
        const float toHome = home ? CalculateDist(home->GetTransform()->GetPosition()) : 0.f;
        if (toHome > returnDistance_betweenBeacon ||
            CalculateDist(target->GetTransform()->GetPosition()) > returnDistance_betweenTarget) {
            currentSTATE = AI_STATE::RETURN;
        } else if (GetTargetDistance() < (stat ? stat->AttackDist : 0.f) && CheckTargetInSight(target->GetTransform())) {
            currentSTATE = AI_STATE::ATTACk;
        } else {
            currentSTATE = AI_STATE::FOLLOW;
        }
    } else if (currentSTATE == AI_STATE::IDLE && stat && stat->enableSleep) {
        currentSTATE = AI_STATE::SLEEP;
    } else {
        currentSTATE = stat && stat->enablePatrol ? AI_STATE::PATROL : AI_STATE::IDLE;
    }
    AI_Action();
}
