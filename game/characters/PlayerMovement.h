#pragma once
// Walks and turns the hero under the joystick every frame (a direct move along the
// navigation mesh, not the agent's steering), places the hero when the scene starts (the
// revive point, a portal's arrival point or the last saved position), saves the position
// every 5 s, and lets rafts and teleports carry the hero.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/foundation/TaskUtil.h"

class FixedTouchField;
class Player;

class PlayerMovement : public engine::Behaviour {
public:
    static constexpr float kPositionSaveInterval = 5.f;

    engine::Ref<FixedTouchField> touchField;
    engine::Ref<engine::Animator> animator;
    engine::Ref<::Player> player;
    engine::Ref<engine::NavMeshAgent> agent;
    float angle = 0.f;
    float moveSpeed = 5.f;
    float movespeedBonus = 0.f;
    bool canMove = true;
    bool isTransporting = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> playerPositionSaveTask;

    template <class A>
    void Fields(A& a) {
        a("touchField", touchField)("animator", animator)("player", player)("agent", agent)("moveSpeed", moveSpeed);
    }

    // Placement and set-up.
    void Start() override;
    // Movement and turning.
    void Update() override;

    void TouchInit();
    void SavePlayerPosition();
    void StopSavePlayerPosition();
    void SetTransporting(bool value);
    bool IsTransporting() const { return isTransporting; }
    void Warp(const engine::Vector3& pos);
    void AnimationTrigger(const std::string& value);
    void DoubleSpeed(float speed) { movespeedBonus = speed; }
    void DoubleSpeedEnd() { movespeedBonus = 0.f; }

private:
    // The joystick: the scene's own when none was set on the hero.
    FixedTouchField* Joystick();
};
