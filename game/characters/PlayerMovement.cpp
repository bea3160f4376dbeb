/*
 * Places the hero once in Start, then moves and turns it each frame from the joystick's direction
 * and deflection. Start fills in missing references, picks the starting place from the save record
 * and begins the periodic save. The isTransporting flag links the parts: while it is set, Update
 * neither moves nor turns the hero and position saves are skipped. Without a save record the hero
 * stays where the scene put it.
 */
#include "game/characters/PlayerMovement.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/FixedTouchField.h"
#include "game/characters/Player.h"
#include "game/characters/WorldPortalLookup.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"

using namespace engine;

namespace {
// nullptr when the scene runs without the save records (see Player).
PlayerSaveData::Controller* Record() {
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}

// Normalised linear interpolation, along the shorter way.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the two
    // lie on opposite sides, so one is negated before blending.
    if (glm::dot(a, b) < 0.f) b = -b;
    return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                     a.z + (b.z - a.z) * t));
}
}  // namespace

FixedTouchField* PlayerMovement::Joystick() {
    // The scene is searched only while the handle is empty. Update reads the handle directly and
    // does not search.
    if (!touchField) touchField = GetWorld().FindObjectOfType<FixedTouchField>();
    return touchField.Get();
}

void PlayerMovement::Start() {
    if (!player) player = GetComponent<::Player>();
    if (!animator) animator = GetComponentInChildren<Animator>();
    if (!agent) agent = GetComponent<NavMeshAgent>();
    Joystick();
    auto* rec = Record();
    const std::string scene = GetWorld().GetActiveScene().name;
    if (rec) {
        // A revive goes before a portal, and a portal before the saved position.
        if (rec->GetRevive()) {
            Warp(rec->GetRespawnData().first);
            // The flag is cleared about one frame later, so it can still be read during the rest
            // of this frame. The record is looked up again because it may be gone by then.
            TaskUtil::TaskDelay(this, GetWorld().GetTime().deltaTime, [] {
                if (auto* r = Record()) r->SetRevive(false);
            });
        } else if (rec->GetPortal().empty()) {
            Warp(rec->GetLastestSavedPositon(scene));
        } else {
            const std::string portal = rec->GetPortal();
            if (auto arrival = WorldPortalLookup::Find(portal)) {
                Warp(*arrival);
                // Cleared only after the arrival point was found; otherwise the name stays in the
                // record.
                rec->SetPortal("");
            } else {
                Log::Error("Can't find {} in {}", portal, scene);
            }
        }
    }
    if (::Player* hero = player.Get()) hero->SpawnPermanentCompanion();
    playerPositionSaveTask = TaskUtil::TaskWhile(this, kPositionSaveInterval, 0.f, [this] { SavePlayerPosition(); });
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* ag = agent.Get()) {
        // With moveSpeed 5 and no bonus the agent gets speed 5 and acceleration 100. A later bonus
        // does not reach these values, but Update adds it afresh each frame.
        ag->speed = moveSpeed + movespeedBonus;
        ag->acceleration = ag->speed * 20.f;
    }
}

void PlayerMovement::Update() {
    ::Player* hero = player.Get();
    if ((hero && hero->isDie) || !canMove) return;
    Animator* anim = animator.Get();
    if (isTransporting) {
        if (anim) {
            anim->SetBool("Moving", false);
            anim->SetFloat("MoveAnimationSpeed", 1.f);
        }
        return;
    }
    FixedTouchField* stick = touchField.Get();
    const Vector2 dir = stick ? stick->joystickDir : Vector2(0.f);
    const float len = glm::length(dir);
    // The threshold keeps a centred stick from dividing by zero.
    const Vector2 n = len > 0.00001f ? dir / len : Vector2(0.f);
    const float s = stick ? stick->distBetweenJoystickBodyToHandle() : 0.f;
    const float speed = moveSpeed + movespeedBonus;
    const float dt = GetWorld().GetTime().deltaTime;
    // The stick's y becomes the world's z. Half deflection (s = 0.5) at speed 5 and a frame of
    // 0.02 s moves the hero 0.05 units.
    if (NavMeshAgent* ag = agent.Get(); ag && ag->IsOnNavMesh() && s != 0.f)
        ag->Move(Vector3(n.x * s * speed, 0.f, n.y * s * speed) * dt);
    if (anim) {
        if (s != 0.f) {
            anim->SetBool("Moving", true);
            anim->SetFloat("MoveAnimationSpeed", s);
        } else {
            anim->SetBool("Moving", false);
        }
    }
    // Kept in degrees and left alone while the stick is centred, so the hero holds its last
    // heading. Pushing up gives 90, which makes the target no rotation; pushing right gives 0, a
    // quarter turn about the up axis.
    if (n != Vector2(0.f)) angle = std::atan2(n.y, n.x) * 57.29578f;
    Transform* tf = GetTransform();
    const Quaternion target = math::AngleAxis(angle - 90.f, -math::Up());
    // At 60 frames a second t is about 0.17, which eases the turn; the cap keeps a frame longer
    // than 0.1 s from overshooting.
    const float t = std::min(dt * 10.f, 1.f);
    tf->SetRotation(Nlerp(tf->GetRotation(), target, t));
}

void PlayerMovement::TouchInit() {
    if (FixedTouchField* stick = touchField.Get()) stick->Release();
}

void PlayerMovement::SavePlayerPosition() {
    if (isTransporting) return;
    if (auto* rec = Record()) {
        const Vector3 p = GetTransform()->GetPosition();
        rec->SavePlayerPositon(p.x, p.y, p.z);
    }
}

void PlayerMovement::StopSavePlayerPosition() {
    // Ends the periodic save only; a direct call to SavePlayerPosition still writes.
    if (playerPositionSaveTask) playerPositionSaveTask->Kill();
}

// Each call with true needs a later one with false, or the hero stays frozen with its agent
// disabled.
void PlayerMovement::SetTransporting(bool value) {
    isTransporting = value;
    if (NavMeshAgent* ag = agent.Get()) ag->SetEnabled(!value);
}

void PlayerMovement::Warp(const Vector3& pos) {
    if (NavMeshAgent* ag = agent.Get()) ag->Warp(pos);
    else GetTransform()->SetPosition(pos);
}

void PlayerMovement::AnimationTrigger(const std::string& value) {
    if (Animator* a = animator.Get()) a->SetTrigger(value);
}
