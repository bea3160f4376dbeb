#include "game/characters/PlayerAttack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Enemy.h"
#include "game/characters/IBreakableResource.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerEquipment.h"
#include "game/characters/PlayerObjectDetector.h"
#include "game/characters/ReachTarget.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/ui/FloatingTextManager.h"

using namespace engine;

namespace {

PlayerSaveData::Controller* PlayerRecord() {
    return SaveManager::InstanceExist() ? SaveManager::Instance()->PlayerController() : nullptr;
}

bool Supported(EquipmentType t) { return t == EquipmentType::AXE || t == EquipmentType::PICKAXE; }

Enemy* LiveEnemy(Collider* c) {
    Enemy* e = ReachTarget::Of(c).enemy;
    return e && !e->GetIsDie() ? e : nullptr;
}

}  // namespace

void PlayerAttack::Awake() {
    if (Animator* a = animator.Get()) CheckSwingTriggers(a->GetController(), GetSceneObject()->GetName());
}

int PlayerAttack::CheckSwingTriggers(const AnimatorController* controller, const std::string& where) {
    int missing = 0;
    for (const auto& r : ResourceManager::Instance()->GetAllResource<Equipment>("Equipment")) {
        const Equipment* e = r.Get();
        if (!e || e->attackTriggerStr.empty()) continue;
        if (controller && controller->FindParameter(e->attackTriggerStr) >= 0) continue;
        Log::Error("{}: the animator has no trigger '{}' for equipment {}", where, e->attackTriggerStr, e->ID);
        ++missing;
    }
    return missing;
}

// ---- equipment ----

void PlayerAttack::Init() {
    // Without a record (a scene run on its own) the record's defaults.
    PlayerSaveData::Controller* record = PlayerRecord();
    GenearteEquipment(EquipmentType::SWORD, record ? record->GetSwordId() : 1);
    GenearteEquipment(EquipmentType::PICKAXE, record ? record->GetPickaxeId() : 2);
    GenearteEquipment(EquipmentType::AXE, record ? record->GetAxeId() : 3);
    GenearteEquipment(EquipmentType::CHEST, record ? record->GetChestArmorId() : 100);
}

PlayerEquipment* PlayerAttack::HolderFor(EquipmentType type) const {
    switch (type) {
        case EquipmentType::SWORD: return currentSword.Get();
        case EquipmentType::PICKAXE: return currentPickaxe.Get();
        case EquipmentType::AXE: return currentAxe.Get();
        case EquipmentType::CHEST: return currentChestArmor.Get();
        default: return nullptr;
    }
}

void PlayerAttack::GenearteEquipment(EquipmentType type, int id) {
    Equipment* asset = CharacterResources::GetEquipment(id);
    if (!asset) {
        Log::Error("해당되는 ID의 장비를 찾지 못했습니다.");
        return;
    }
    switch (type) {
        case EquipmentType::SWORD: swordID = asset->ID; break;
        case EquipmentType::PICKAXE: pickaxeID = asset->ID; break;
        case EquipmentType::AXE: axeID = asset->ID; break;
        case EquipmentType::CHEST: chestArmorID = asset->ID; break;
        default: Log::Error("해당되는 타입의 장비가 없습니다."); break;
    }
    if (PlayerEquipment* holder = HolderFor(type)) holder->ChangeEquipment(asset);
    if (type == EquipmentType::CHEST) armorErrorShown = false;
    if (PlayerSaveData::Controller* record = PlayerRecord()) record->SavePlayerCurrentEquipment(type, asset->ID);
}

int PlayerAttack::GetArmor() const {
    const PlayerEquipment* chest = currentChestArmor.Get();
    const Equipment* armour = chest ? chest->GetEquipment() : nullptr;
    // A hero model without the holder still wears what was equipped or saved.
    if (!armour) {
        int id = chestArmorID;
        if (id == 0)
            if (PlayerSaveData::Controller* record = PlayerRecord()) id = record->GetChestArmorId();
        armour = CharacterResources::GetEquipment(id);
    }
    if (!armour) {
        // Every hit asks; one line says it.
        if (!armorErrorShown) Log::Error("PlayerAttack {}: no chest armour equipped; armour 0", GetSceneObject()->GetName());
        armorErrorShown = true;
        return 0;
    }
    return armour->Armor;
}

// ---- animation events ----

void PlayerAttack::AttackTriggerOn() {
    if (PlayerEquipment* w = currentWeapon.Get()) {
        w->ColliderOn();
        w->WeaponTrailOn();
    }
}

void PlayerAttack::AttackTriggerOff() {
    if (PlayerEquipment* w = currentWeapon.Get()) {
        w->ColliderOff();
        w->WeaponTrailOff();
    }
}

void PlayerAttack::CustomAnimationEvent(const std::string& eventString) { GetSceneObject()->SendMessage(eventString); }

void PlayerAttack::footstep1() {
    if (!footStepParticles.empty())
        if (ParticleSystem* p = footStepParticles[0].Get()) p->Play();
}

void PlayerAttack::footstep2() {
    if (footStepParticles.size() > 1)
        if (ParticleSystem* p = footStepParticles[1].Get()) p->Play();
}

// ---- the automatic action ----

void PlayerAttack::LateUpdate() {
    PlayerObjectDetector* detector = playerObjectDetector.Get();
    if (isAttacking || !detector || detector->triggeredObjects.empty()) return;
    PlayerStateMachine();
}

void PlayerAttack::PlayerStateMachine() {
    PlayerObjectDetector* detector = playerObjectDetector.Get();
    if (!detector) return;
    const std::vector<Collider*> held = detector->GetTriggerdObjects();

    IBreakableResource* resource = nullptr;
    bool unsupported = false;
    for (Collider* c : held) {
        IBreakableResource* r = ReachTarget::Of(c).resource;
        if (!r || !r->CanBreak()) continue;
        // A resource no tool of the hero breaks must not hold the choice.
        if (!Supported(r->GetBreakEquipmentType())) {
            if (!unsupported) Log::Error("해당되는 타입이 없습니다.");
            unsupported = true;
            continue;
        }
        resource = r;
        break;
    }
    Enemy* enemy = nullptr;
    for (Collider* c : held)
        if ((enemy = LiveEnemy(c))) break;

    if (enemy) {
        playerCurrentState = PLAYER_ACTION_STATE::ATTACK;
        currentWeapon = currentSword;
    } else if (resource && resource->GetBreakEquipmentType() == EquipmentType::AXE) {
        playerCurrentState = PLAYER_ACTION_STATE::FELLING;
        currentWeapon = currentAxe;
    } else if (resource) {
        playerCurrentState = PLAYER_ACTION_STATE::MINING;
        currentWeapon = currentPickaxe;
    } else {
        // No swing starts, so no ActionEnd will open the detector again.
        detector->ClearObjectList();
        return;
    }
    SwordAttack();
    Equip();
}

void PlayerAttack::SwordAttack() {
    PlayerEquipment* weapon = currentWeapon.Get();
    const Equipment* e = weapon ? weapon->GetEquipment() : nullptr;
    Animator* a = animator.Get();
    if (!e || !a) {
        Log::Error("PlayerAttack {}: no {} to swing", GetSceneObject()->GetName(), e ? "animator" : "equipment");
        if (PlayerObjectDetector* d = playerObjectDetector.Get()) d->ClearObjectList();
        playerCurrentState = PLAYER_ACTION_STATE::DEFAULT;
        return;
    }
    isAttacking = true;
    a->SetTrigger(e->attackTriggerStr);
}

void PlayerAttack::Equip() {
    PlayerEquipment* holder = nullptr;
    switch (playerCurrentState) {
        case PLAYER_ACTION_STATE::MINING: holder = currentPickaxe.Get(); break;
        case PLAYER_ACTION_STATE::FELLING: holder = currentAxe.Get(); break;
        case PLAYER_ACTION_STATE::ATTACK: holder = currentSword.Get(); break;
        default: Log::Error("해당되는 무기 타입이 없습니다."); return;
    }
    if (holder) holder->GetSceneObject()->SetActive(true);
    if (Animator* a = animator.Get()) a->SetLayerWeight(1, 1.f);
}

void PlayerAttack::UnEquip() {
    PlayerEquipment* holder = nullptr;
    bool dropLayer = true;
    switch (playerCurrentState) {
        case PLAYER_ACTION_STATE::MINING: holder = currentPickaxe.Get(); dropLayer = false; break;
        case PLAYER_ACTION_STATE::FELLING: holder = currentAxe.Get(); break;
        case PLAYER_ACTION_STATE::ATTACK: holder = currentSword.Get(); break;
        default: Log::Error("해당되는 무기 타입이 없습니다."); return;
    }
    if (holder) holder->GetSceneObject()->SetActive(false);
    if (dropLayer)
        if (Animator* a = animator.Get()) a->SetLayerWeight(1, 0.f);
}

void PlayerAttack::ActionEnd() {
    triggerdCollider.clear();
    isAttacking = false;
    if (PlayerObjectDetector* d = playerObjectDetector.Get()) d->ClearObjectList();
    UnEquip();
    playerCurrentState = PLAYER_ACTION_STATE::DEFAULT;
}

bool PlayerAttack::HasHit(const Collider* c) const {
    return std::any_of(triggerdCollider.begin(), triggerdCollider.end(),
                       [c](const Ref<Collider>& r) { return r.Get() == c; });
}

void PlayerAttack::AddHit(Collider* c) { triggerdCollider.emplace_back(c); }

Player* PlayerAttack::GetPlayer() const { return GetSceneObject()->GetComponent<Player>(); }

bool PlayerAttack::IsOwnerDead() const {
    const Player* p = GetPlayer();
    return p && p->GetIsDie();
}

// ---- debug ----

void PlayerAttack::Update() {
    if (Input::Get().GetKeyDown(KeyCode::F1)) LevelUpDebug();
}

void PlayerAttack::LevelUpDebug() {
    for (EquipmentType type : {EquipmentType::SWORD, EquipmentType::PICKAXE, EquipmentType::AXE, EquipmentType::CHEST}) {
        PlayerEquipment* holder = HolderFor(type);
        const Equipment* e = holder ? holder->GetEquipment() : nullptr;
        if (e && e->NextEquipment) GenearteEquipment(type, e->NextEquipment->ID);
    }
    if (PlayerEquipment* pickaxe = currentPickaxe.Get()) {
        Transform* tf = pickaxe->GetTransform();
        tf->SetLocalScale(tf->GetLocalScale() + Vector3(0.15f));
        if (handPoint && grapPoint) tf->SetPosition(tf->GetPosition() + (handPoint->GetPosition() - grapPoint->GetPosition()));
    }
    const Vector3 at = GetTransform()->GetPosition();
    FloatingTextManager::Instance()->GenerateCustomText("Level Up!", Color(1.f, 0.92156863f, 0.015686275f, 1.f),
                                                        at + Vector3(0, 1.5f, 0), 150);
    if (ObjectPool* pool = ObjectPool::Instance())
        if (SceneObject* fx = pool->GetPool("Particle/LevelupCylinderYellow")) {
            fx->GetTransform()->SetPosition(at);
            pool->AddPoolParticle(fx);
        }
    if (Animator* a = animator.Get()) a->SetFloat("Speed", 1.25f);
}
