#pragma once
// The enemy's weapon trigger: while its enemy swings, the hero or a companion it touches
// takes the enemy's damage once; then the trigger switches off until the next trigger-on.
// A target with several colliders is struck once per swing, and a dead enemy strikes nothing.
#include <vector>

#include "game/characters/Enemy.h"
#include "game/characters/ObjectDetector.h"

class NPCObject;

class EnemyAttackDetector : public ObjectDetector {
public:
    void OnEnable() override;
    void OnTriggerStay(engine::Collider* other) override;
    void ClearObjectList() override;

    Enemy* GetEnemy() const { return enemy.Get(); }

private:
    engine::Ref<Enemy> enemy;
    std::vector<engine::Ref<NPCObject>> struck;  // this swing's targets
};
