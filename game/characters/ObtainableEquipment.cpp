/*
 * Turns a piece of equipment in the world into a pick-up for the hero. Start hooks OnEnter to the
 * trigger, and two paths open that trigger: a field item opens it in OnEnable, while a model set
 * up by InitItem keeps it shut until a delay has run. OnEnter then passes the type and ID to the
 * hero's PlayerAttack, plays the feedback and returns the object to the pool.
 */
#include "game/characters/ObtainableEquipment.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/SoundManager.h"
#include "game/ui/FloatingTextManager.h"

using namespace engine;

void ObtainableEquipment::Start() {
    // Hooks the callback once, however often Start runs on the same object.
    if (subscribed) return;
    subscribed = true;
    if (TriggerEvent* t = triggerEvent.Get()) {
        // The callback holds a Ref instead of a bare pointer, so a trigger that outlives this
        // component finds nothing to call.
        Ref<ObtainableEquipment> self(this);
        t->onTriggerEnter = [self](Collider* other) {
            if (ObtainableEquipment* me = self.Get()) me->OnEnter(other);
        };
    } else {
        Log::Error("ObtainableEquipment {}: no TriggerEvent", GetSceneObject()->GetName());
    }
}

void ObtainableEquipment::OnEnable() {
    if (isFieldItem && equipment) {
        ShowMesh();
        SetTriggerEnabled(true);
    }
}

void ObtainableEquipment::ShowMesh() {
    Mesh* mesh = equipment ? equipment->mesh.Get() : nullptr;
    if (!mesh) return;
    if (MeshFilter* f = meshFilter.Get()) f->SetSharedMesh(mesh);
    // A mesh without triangles changes the visible model but leaves the collider's earlier shape
    // in place.
    if (MeshCollider* c = meshCollider.Get(); c && !mesh->triangles.empty()) c->SetMesh(mesh->vertices, mesh->triangles);
}

void ObtainableEquipment::SetTriggerEnabled(bool on) {
    if (TriggerEvent* t = triggerEvent.Get())
        if (SphereCollider* s = t->GetSphereCollider()) s->SetEnabled(on);
}

void ObtainableEquipment::InitItem(int id, EquipmentType type, float activeTime) {
    isFieldItem = false;
    Equipment* found = ResourceManager::Instance()->FindIn<Equipment>(
        "Equipment", [id, type](const Equipment& e) { return e.ID == id && e.Type == type; });
    equipment = Ref<Equipment>(found);
    // With no match the equipment stays empty: ShowMesh keeps the earlier model, the trigger still
    // opens later, and OnEnter returns without a pick-up.
    if (!found) Log::Error("해당되는 ID의 장비를 찾지 못했습니다.");
    ShowMesh();
    SetTriggerEnabled(false);
    // A reused object may still have a delay running from its last use, which would open the
    // trigger before the new activeTime is over.
    if (activeTask) activeTask->Kill();
    Ref<ObtainableEquipment> self(this);
    activeTask = TaskUtil::TaskDelay(this, activeTime, [self] {
        if (ObtainableEquipment* me = self.Get()) me->SetTriggerEnabled(true);
    });
}

void ObtainableEquipment::OnEnter(Collider* other) {
    if (!other || !other->GetSceneObject()->CompareTag("Player")) return;
    const Equipment* e = equipment.Get();
    Player* hero = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
    PlayerAttack* attack = hero ? hero->GetSceneObject()->GetComponent<PlayerAttack>() : nullptr;
    // Returning here leaves the object lying in the world, so a later entry can still pick it up.
    if (!e || !attack) return;
    attack->GenearteEquipment(e->Type, e->ID);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX("Item Pickup", 1.f, 1.f);
    HapticManager::Instance()->Haptic(services::HapticType::LIGHT_IMPACT);
    // Read before the object is handed back, so the text appears where the pick-up lay.
    const Vector3 at = GetTransform()->GetPosition();
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->AddPool(GetSceneObject());
    else
        GetSceneObject()->SetActive(false);
    FloatingTextManager::Instance()->GenerateCustomText(LocalizationManager::Instance()->GetLocalizedString(e->NameLocal),
                                                        Color(1.f, 1.f, 1.f, 1.f), at, 45);
}
