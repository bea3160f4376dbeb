/*
 * Raise takes a banner from the pool, and Init fills it and starts a chain of two timed tasks. The
 * first collapses the panel and starts the second, which gives the banner back. Because banners
 * are reused, Init has to end the tasks of the former showing first.
 */
#include "game/ui/EquipmentUpgradeUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Equipment.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/ui/UIManager.h"

using namespace engine;

void EquipmentUpgradeUI::Init(int id) {
    // A banner taken again from the pool starts its own countdown afresh.
    if (collapseTask) collapseTask->Kill();
    // Left alive, this task would send the banner back to the pool in the middle of its new
    // showing.
    if (returnTask) returnTask->Kill();
    const Equipment* equipment = CharacterResources::GetEquipment(id);
    if (!equipment) {
        Log::Error("EquipmentUpgradeUI: no equipment has the ID {}; the banner is not shown", id);
        // Raise still returns this banner, so an ID of 0 is how its caller can tell that nothing
        // is shown.
        shownId = 0;
        BackToPool();
        return;
    }
    shownId = id;
    if (Image* icon = equipmentImage.Get()) icon->SetSprite(equipment->Icon);
    if (Text* name = equipmentName.Get()) Util::LocalizedString(name, equipment->NameLocal);
    if (UIDynamicPanel* d = dynamic.Get()) d->Expand(false);
    // The tasks hold a Ref and check it when they fire, since the banner may be gone by then.
    Ref<EquipmentUpgradeUI> self(this);
    collapseTask = TaskUtil::TaskDelay(this, SHOW_SECONDS, [self] {
        EquipmentUpgradeUI* me = self.Get();
        if (!me) return;
        if (UIDynamicPanel* d = me->dynamic.Get()) d->Collapse(false);
        me->returnTask = TaskUtil::TaskDelay(me, COLLAPSE_SECONDS, [self] {
            if (EquipmentUpgradeUI* b = self.Get()) b->BackToPool();
        });
    });
}

void EquipmentUpgradeUI::BackToPool() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(GetSceneObject());
    else GetSceneObject()->SetActive(false);
}

EquipmentUpgradeUI* EquipmentUpgradeUI::Raise(int id) {
    ObjectPool* pool = ObjectPool::Instance();
    UIManager* ui = UIManager::Instance();
    if (!pool) {
        Log::Error("EquipmentUpgradeUI: no object pool in the scene; the banner for {} is not shown", id);
        return nullptr;
    }
    SceneObject* o = pool->GetPool(PATH, ui ? ui->GetTransform() : nullptr);
    if (!o) return nullptr;
    auto* banner = o->GetComponent<EquipmentUpgradeUI>();
    if (!banner) {
        Log::Error("EquipmentUpgradeUI: \"{}\" has no EquipmentUpgradeUI", PATH);
        // The object has already left the pool, so it is handed back before giving up.
        pool->AddPool(o);
        return nullptr;
    }
    banner->Init(id);
    return banner;
}
