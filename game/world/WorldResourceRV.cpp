/*
 * Runs a timed offer on a pooled object. Init picks the mesh for the item, sets up the panel and
 * starts the life timer; the offer then ends in Claimed or in Expire, and both lead to BackToPool.
 * Beside this, OnEnable starts a poll that shows or hides the panel by the hero's distance. Since
 * the object is reused, Init and OnEnable first stop what an earlier use may have left running.
 */
#include "game/world/WorldResourceRV.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/world/IFloatingResourcePanel.h"
#include "game/characters/HeroLocator.h"

using namespace engine;

// Null both for an empty reference and for a component without the interface, so callers test the
// result.
IFloatingResourcePanel* WorldResourceRV::Panel() const {
    return dynamic_cast<IFloatingResourcePanel*>(floatingResourceUI.Get());
}

void WorldResourceRV::Init(float life, ItemStack item, int multiple) {
    lifeTime = life;
    resourceItem = std::move(item);
    resourceMultiple = multiple;
    // A timer left from the last use would otherwise expire the new offer.
    lifeTween.Kill();

    const ItemMesh* entry = nullptr;
    // Mesh entries without an item are passed over, so an empty stack cannot match one of them.
    // The first match wins.
    for (const ItemMesh& m : itemMeshes)
        if (m.Item && m.Item.Get() == resourceItem.Item.Get()) {
            entry = &m;
            break;
        }
    // An item without a mesh entry makes no offer: the object goes back before the panel or the
    // timer is started.
    if (!entry) {
        BackToPool();
        return;
    }
    if (MeshFilter* f = meshFilter.Get()) f->SetSharedMesh(entry->Mesh.Get());

    IFloatingResourcePanel* panel = Panel();
    if (panel) {
        float top = GetTransform()->GetPosition().y;
        if (MeshRenderer* r = meshRenderer.Get()) {
            // Read after the mesh was set, so the height is that of the item now shown.
            Bounds b = r->GetBounds();
            top = b.center.y + b.extents.y;
        }
        // Places the panel 1.2 above the top of the mesh, measured from the pickup's origin. With
        // the origin at y 2 and the top at y 3 the local height is 2.2; without a renderer it is
        // 1.2.
        floatingResourceUI->GetTransform()->SetLocalPosition(
            Vector3(0.f, top - GetTransform()->GetPosition().y + 1.2f, 0.f));
        Ref<WorldResourceRV> self(this);
        panel->Init(resourceItem, "", lifeTime, resourceMultiple, GetSceneObject(), [self] {
            if (WorldResourceRV* me = self.Get()) me->Claimed();
        });
    } else {
        // The offer screen is not in every build of the pickup yet.
        Log::Warning("WorldResourceRV {}: no floating resource panel", GetSceneObject()->GetName());
    }

    Ref<WorldResourceRV> self(this);
    // t runs from 0 to 1 over the life time. For a life of 30 and t at 0.25 the panel gets 22.5
    // left and a share of 0.75; the linear ease keeps the countdown even.
    lifeTween = Util::ManualTo(
                    [self](float t) {
                        WorldResourceRV* me = self.Get();
                        if (!me) return;
                        if (IFloatingResourcePanel* p = me->Panel()) p->SetTime(me->lifeTime - me->lifeTime * t, 1.f - t);
                    },
                    lifeTime, [self] {
                        if (WorldResourceRV* me = self.Get()) me->Expire();
                    })
                    .SetEase(Ease::Linear)
                    .SetTarget(Ref<Object>(GetSceneObject()));
}

void WorldResourceRV::Claimed() {
    // A claimed offer has not expired: its timer must not report it so.
    lifeTween.Kill();
    BackToPool();
}

void WorldResourceRV::Expire() {
    Ref<WorldResourceRV> self(this);
    Tweens::Scale(GetTransform(), 0.f, 0.5f).SetEase(Ease::InBack).OnComplete([self] {
        if (WorldResourceRV* me = self.Get()) me->BackToPool();
    });
    // Sent as the shrinking starts, while the item and multiple still belong to this offer.
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::EXPIRED,
                                            ExpiredText(resourceItem.Item.Get(), resourceMultiple), true);
}

// An item named Wood with multiple 3 gives "Resource Wood X3"; a null item leaves the name empty.
std::string WorldResourceRV::ExpiredText(const Item* item, int multiple) {
    std::string name;
    if (item) name = LocalizationManager::Instance()->GetLocalizedString(item->NameLocal);
    return fmt::format("Resource {} X{}", name, multiple);
}

// Without a pool the object is only switched off and stays in the scene.
void WorldResourceRV::BackToPool() {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->AddPool(GetSceneObject());
    else
        GetSceneObject()->SetActive(false);
}

void WorldResourceRV::OnEnable() {
    if (triggerTask) triggerTask->Kill();
    // Cleared for each use, so the first poll with the hero in range calls Show again.
    distanceTrigger = false;
    Ref<WorldResourceRV> self(this);
    triggerTask = TaskUtil::TaskWhile(this, 0.1f, 0.f, [self] {
        if (WorldResourceRV* me = self.Get()) me->Poll();
    });
}

void WorldResourceRV::Poll() {
    IFloatingResourcePanel* panel = Panel();
    Transform* hero = HeroLocator::Transform();
    if (!panel || !hero) return;
    float d = math::Magnitude(hero->GetPosition() - GetTransform()->GetPosition());
    // The flag remembers which side of the range the hero was on, so Show and Hide run only when
    // he crosses it. A distance of exactly 3 counts as inside.
    if (d <= PANEL_RANGE) {
        if (!distanceTrigger) {
            distanceTrigger = true;
            panel->Show();
        }
    } else if (distanceTrigger) {
        distanceTrigger = false;
        panel->Hide();
    }
}
