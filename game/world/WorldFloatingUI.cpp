/*
 * Runs a world station in four kinds, chosen by objectType: crafting, equipment upgrade, resource
 * offer and companion. Awake makes the kind's panel and hooks its events; OnEnable starts the
 * polling loops, one for the hero's distance and, except for a companion, one for timed work. A
 * work poll reads the saved state and starts a tween, whose completion changes the save and grants
 * the result. For crafting and upgrading, progressWaitTween links the two: set while a tween
 * counts down, it keeps later polls from starting another, and the completion clears it first so
 * the next poll can go on.
 */
#include "game/world/WorldFloatingUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/HeroLocator.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/EquipmentUpgradeUI.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/OptionalParticle.h"
#include "game/world/IFloatingCompanionPanel.h"
#include "game/world/IFloatingCraftPanel.h"
#include "game/world/IFloatingEquipmentPanel.h"
#include "game/world/IFloatingResourcePanel.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {
// Seconds between polls: the hero's distance is tested about ten times a second, the station's
// work about five.
constexpr float kProximityInterval = 0.1f;
constexpr float kPollInterval = 0.2f;

// The worn equipment of that kind; quiet on an id no asset has (the hero reported it).
const Equipment* WornEquipment(EquipmentType type) {
    const PlayerSaveData::Controller* record = WorldRecords::Player();
    return record ? record->FindCurrentEquipment(type) : nullptr;
}

// Display only: it grants nothing, so callers credit the items elsewhere. Without an item, a hero
// or the text manager the text is dropped, not queued, which is why Awake waits for the manager
// before using it.
void PickUpText(const Item* item, int count) {
    Transform* hero = HeroLocator::Transform();
    if (!item || !hero || !FloatingTextManager::InstanceExist()) return;
    FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), count,
                                                                     hero->GetPosition() + Vector3(0.f, 1.5f, 0.f));
}
}  // namespace

// A dynamic_cast of a null pointer gives null, so the one null test at the callers covers a panel
// that was never made, one that is gone and one of another kind.
IFloatingCraftPanel* WorldFloatingUI::CraftPanel() const { return dynamic_cast<IFloatingCraftPanel*>(floatingUI.Get()); }
IFloatingEquipmentPanel* WorldFloatingUI::EquipmentPanel() const {
    return dynamic_cast<IFloatingEquipmentPanel*>(floatingUI.Get());
}
IFloatingResourcePanel* WorldFloatingUI::ResourcePanel() const {
    return dynamic_cast<IFloatingResourcePanel*>(floatingUI.Get());
}

// ---- creation ----

FloatingUI* WorldFloatingUI::MakePanel(const char* path) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        Log::Warning("{}: no object pool in the scene; the station has no panel", WorldContentCheck::PathOf(GetSceneObject()));
        return nullptr;
    }
    // Without a renderer the top stays at the station's own height, and the panel then floats just
    // PANEL_RAISE above it.
    float top = GetTransform()->GetPosition().y;
    Renderer* r = GetSceneObject()->GetComponent<MeshRenderer>();
    if (!r) r = GetComponentInChildren<Renderer>(true);
    if (r) {
        const Bounds b = r->GetBounds();
        top = b.center.y + b.extents.y;
    }
    // The height is an offset from the station, as the panel becomes its child. With the station
    // at y 2 and bounds centred at y 3 with extent 1.5, the top is 4.5 and the offset 4.5 - 2 +
    // 1.2 = 3.7.
    const float height = top - GetTransform()->GetPosition().y + PANEL_RAISE;
    SceneObject* o = pool->GetPool(path, GetTransform());
    if (!o) return nullptr;
    o->GetTransform()->SetLocalPosition(Vector3(0.f, height, 0.f));
    pool->AddClearReserve(o);
    auto* panel = o->GetComponent<FloatingUI>();
    // A pooled object lacking the component leaves floatingUI empty and returns null, so Awake
    // leaves the switch before it sets up the panel or its listener.
    if (!panel) Log::Error("{}: \"{}\" has no floating panel component", WorldContentCheck::PathOf(GetSceneObject()), path);
    floatingUI = Ref<FloatingUI>(panel);
    return panel;
}

void WorldFloatingUI::Awake() {
    // The callbacks hold this Ref and test it when they run, rather than capturing a bare pointer,
    // since a tween or listener may fire once the station is gone.
    Ref<WorldFloatingUI> self(this);
    switch (objectType) {
        case ObjectType::CRAFT: {
            CraftScriptable* recipe = craftRecipe.Get();
            if (!recipe || !recipe->Result.Item) {
                Log::Error("{}: the crafting station has no recipe or its recipe no result; it stays idle",
                           WorldContentCheck::PathOf(GetSceneObject()));
                return;
            }
            // The catch-up comes before the panel is made, so a station whose panel fails still
            // settles its offline units. The result item is checked above because the text below
            // needs it.
            if (SaveWorldData::Controller* w = WorldRecords::World()) caughtUp = w->CheckCraftWatingOrder(recipe->ResultId());
            if (caughtUp > 0) {
                // Units times items per unit: 3 units of a recipe giving 2 show as 6. The product
                // is taken in 64 bits and capped, so a long absence cannot overflow the int.
                const int count = static_cast<int>(std::min<int64_t>(int64_t(caughtUp) * recipe->Result.Count, INT32_MAX));
                Ref<Item> item = recipe->Result.Item;
                // The text manager may not exist yet while the scene is starting, so the text
                // waits for it and then one more second. Both tasks belong to the station, and the
                // item is captured by Ref.
                TaskUtil::TaskWaitUntil(
                    this,
                    [self, item, count] {
                        if (WorldFloatingUI* me = self.Get())
                            TaskUtil::TaskDelay(me, 1.f, [item, count] { PickUpText(item.Get(), count); });
                    },
                    [] { return FloatingTextManager::InstanceExist(); });
            }
            if (!MakePanel(CRAFT_PANEL)) break;
            if (IFloatingCraftPanel* p = CraftPanel()) {
                p->Init(recipe);
                std::vector<Ref<OptionalParticle>> particles;
                for (OptionalParticle* op : GetComponentsInChildren<OptionalParticle>(true)) particles.emplace_back(op);
                p->InitCraftingParticles(std::move(particles));
            }
            GameObserverStatic::SetListener(this, GameObserverType::World::ON_SKIP_CRAFTING_QUEUE, [self] {
                if (WorldFloatingUI* me = self.Get()) me->CraftSkip();
            });
            break;
        }
        case ObjectType::EQUIPMENT:
            if (!MakePanel(EQUIPMENT_PANEL)) break;
            if (IFloatingEquipmentPanel* p = EquipmentPanel()) p->Init(equipmentType);
            break;
        case ObjectType::RESOURCE: {
            if (!MakePanel(RESOURCE_PANEL)) break;
            // The multiple applies only to a timed offer; with a timer of 0 or less the panel is
            // given 1, whatever resourceMultiple says.
            const int m = resourceTimer > 0.f ? resourceMultiple : 1;
            if (IFloatingResourcePanel* p = ResourcePanel())
                p->Init(resourceItem, resourceGuid, resourceTimer, m, GetSceneObject(), nullptr);
            GameObserverStatic::SetListener(this, GameObserverType::World::ON_CHANGE_RESOURCE_RV, [self] {
                if (WorldFloatingUI* me = self.Get()) me->ResourceRVCheck();
            });
            // The save may already hold a record for this offer, and no event would announce that,
            // so the check also runs once here.
            ResourceRVCheck();
            break;
        }
        case ObjectType::COMPANION:
            if (!MakePanel(COMPANION_PANEL)) break;
            if (auto* p = dynamic_cast<IFloatingCompanionPanel*>(floatingUI.Get())) p->Init();
            break;
    }
    if (FloatingUI* panel = floatingUI.Get()) panel->SetParentObject(GetSceneObject());
}

void WorldFloatingUI::OnEnable() {
    Ref<WorldFloatingUI> self(this);
    // The previous loop is killed before its handle is replaced, so enabling the station again
    // never leaves two loops polling.
    if (triggerTask) triggerTask->Kill();
    triggerTask = TaskUtil::TaskWhile(this, kProximityInterval, 0.f, [self] {
        if (WorldFloatingUI* me = self.Get()) me->TriggerTask();
    });
    switch (objectType) {
        case ObjectType::CRAFT:
        case ObjectType::EQUIPMENT: {
            // A countdown can outlast a disable, as only OnDestroy and the starting code kill it.
            // Clearing the flag lets the next poll kill that tween and start over from zero, if
            // work is still waiting.
            progressWaitTween = false;
            if (progressTask) progressTask->Kill();
            const bool craft = objectType == ObjectType::CRAFT;
            progressTask = TaskUtil::TaskWhile(this, kPollInterval, 0.f, [self, craft] {
                WorldFloatingUI* me = self.Get();
                if (!me) return;
                if (craft) me->CraftTask();
                else me->EquipmentTask();
            });
            break;
        }
        case ObjectType::RESOURCE: {
            const SaveWorldData::Controller* w = WorldRecords::World();
            // An offer whose expiry is already saved gets no countdown, and neither does one
            // without a timer. Without a world record the countdown still runs.
            if (resourceTimer > 0.f && !(w && w->ContainResourceRVTime(resourceGuid))) {
                if (progressTask) progressTask->Kill();
                progressTask = TaskUtil::TaskWhile(this, kPollInterval, kPollInterval, [self] {
                    if (WorldFloatingUI* me = self.Get()) me->ResourceTask();
                });
            }
            if (resourceSelfHide) GetSceneObject()->SetActive(false);
            break;
        }
        case ObjectType::COMPANION: break;
    }
}

void WorldFloatingUI::OnDestroy() {
    // A countdown must not outlive its station: it would grant beside the next one, and touch
    // this one's animator and its panel, which the pool hands out again.
    craftProgressTween.Kill();
    upgradeTween.Kill();
    resourceTimerTween.Kill();
    progressWaitTween = false;
}

// ---- proximity ----

void WorldFloatingUI::DistanceTrigger(const std::function<void()>& actionIn, const std::function<void()>& actionOut,
                                      bool once, float range) {
    // Without a hero neither action runs and the remembered state stays as it was. The state is
    // written before the action is called, so code run by the action already sees the new value.
    // At range 3, a distance of 3.0 counts as inside and 3.01 as outside.
    Transform* hero = HeroLocator::Transform();
    if (!hero) return;
    const float d = math::Magnitude(hero->GetPosition() - GetTransform()->GetPosition());
    if (d <= range) {
        if (once && distanceTrigger) return;
        distanceTrigger = true;
        if (actionIn) actionIn();
    } else {
        if (once && !distanceTrigger) return;
        distanceTrigger = false;
        if (actionOut) actionOut();
    }
}

void WorldFloatingUI::TriggerTask() {
    FloatingUI* panel = floatingUI.Get();
    if (!panel) return;
    Transform* hero = HeroLocator::Transform();
    if (!hero) return;
    // Most polls change nothing: test the distance before making the actions.
    const bool within = math::SqrMagnitude(hero->GetPosition() - GetTransform()->GetPosition()) <= PANEL_RANGE * PANEL_RANGE;
    if (within == distanceTrigger) return;
    ShowPanelByDistance();
}

void WorldFloatingUI::ShowPanelByDistance() {
    Ref<FloatingUI> panel = floatingUI;
    // The panel is captured by Ref, and `once` is true, so Show and Hide run on a crossing of the
    // range and not on each call.
    DistanceTrigger([panel] { if (FloatingUI* p = panel.Get()) p->Show(); },
                    [panel] { if (FloatingUI* p = panel.Get()) p->Hide(); }, true, PANEL_RANGE);
}

// ---- crafting ----

void WorldFloatingUI::CraftTask() {
    CraftScriptable* recipe = craftRecipe.Get();
    IFloatingCraftPanel* panel = CraftPanel();
    if (!recipe || !recipe->Result.Item) return;
    const int resultId = recipe->ResultId();
    SaveWorldData::Controller* w = WorldRecords::World();
    const int left = w ? w->GetCraftWatingQueue(resultId) : 0;
    // The count is refreshed before the countdown test, so units queued while one is in progress
    // show up at the next poll.
    if (panel) panel->SetLeftCount(left);
    if (progressWaitTween || !panel) return;
    panel->StartCraftingParticle();
    Animator* animator = craftAnimator.Get();
    // An empty queue returns the station to idle: no bar, normal animation speed, no particles.
    // progressWaitTween stays false, so polling goes on and picks up the next order.
    if (left <= 0) {
        panel->SetProgressShow(false);
        if (animator) animator->speed = 1.f;
        panel->StopCraftingParticle();
        return;
    }
    const float unit = recipe->AssistantTime();
    if (animator) {
        // The speed is the inverse of the unit's time: 4 seconds give 0.25, which stretches a
        // one-second clip over the whole unit. The test avoids dividing by zero.
        animator->speed = unit > 0.f ? 1.f / unit : 1.f;
        animator->SetTrigger("Work");
    }
    panel->SetProgressShow(true);
    // A tween from before a disable may still be running; left alive, it would complete beside the
    // new one and finish a second unit.
    craftProgressTween.Kill();
    Ref<WorldFloatingUI> self(this);
    craftProgressTween = Util::ManualTo(
                             [self](float v) {
                                 WorldFloatingUI* me = self.Get();
                                 if (IFloatingCraftPanel* p = me ? me->CraftPanel() : nullptr) p->SetQueueProgress(v);
                             },
                             unit,
                             [self] {
                                 if (WorldFloatingUI* me = self.Get()) me->CraftUnitDone();
                             })
                             .SetEase(Ease::Linear)
                             .SetTarget(Ref<Object>(GetSceneObject()));
    // From here until CraftUnitDone or CraftSkip clears it, polls only refresh the count.
    progressWaitTween = true;
}

void WorldFloatingUI::CraftUnitDone() {
    // Cleared ahead of the early returns below; otherwise a missing record or an emptied queue
    // would leave the station stuck, with no further unit started.
    progressWaitTween = false;
    CraftScriptable* recipe = craftRecipe.Get();
    SaveWorldData::Controller* w = WorldRecords::World();
    if (!recipe || !recipe->Result.Item || !w) return;
    const int resultId = recipe->ResultId();
    if (IFloatingCraftPanel* p = CraftPanel()) p->SetQueueProgress(0.f);
    // Another bench of the same product may have taken the last unit meanwhile.
    if (w->GetCraftWatingQueue(resultId) <= 0) return;
    // One unit leaves the queue and Result.Count items enter the inventory: with 3 queued and a
    // count of 2, 2 units remain and the hero gains 2 items. The next unit starts at a following
    // poll, not here.
    w->RemoveCraftWatingQueue(resultId, 1);
    if (SaveInventoryData::Controller* inventory = WorldRecords::Inventory())
        inventory->GetItem(resultId, recipe->Result.Count);
    PopCraftDummy(resultId);
    PickUpText(recipe->Result.Item.Get(), recipe->Result.Count);
}

// Purely visual, as the items are already in the inventory: without a spawn point or a dummy,
// nothing is lost.
void WorldFloatingUI::PopCraftDummy(int resultId) {
    Transform* at = craftDummyTransform.Get();
    if (!at) return;
    SceneObject* dummy = WorldSeams::GenerateDummyItem(resultId, at->GetPosition());
    if (!dummy) return;
    dummy->GetTransform()->SetRotation(at->GetRotation());
    Ref<SceneObject> ref(dummy);
    // The dummy lies for 2 seconds, shrinks over 0.2 and goes back to the pool. The tween holds a
    // Ref because the object may be gone by then.
    Tweens::Scale(dummy->GetTransform(), 0.f, 0.2f).SetDelay(2.f).OnComplete([ref] {
        if (SceneObject* o = ref.Get())
            if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(o, 0.f);
    });
    // A kinematic body does not respond to forces, so only a dynamic one is thrown, forward and
    // mostly upward with a random spin.
    if (auto* body = dummy->GetComponent<Rigidbody>(); body && !body->isKinematic) {
        body->AddForce(GetTransform()->Forward() * 2.f + GetTransform()->Up() * 6.f, ForceMode::Impulse);
        body->AddTorque(Random::InsideUnitSphere() * 10.f, ForceMode::Impulse);
    }
}

void WorldFloatingUI::CraftSkip() {
    // The flag must be cleared before CraftTask, which would otherwise return after updating the
    // count. Calling it directly brings the panel in line with the queue at once instead of at the
    // next poll.
    progressWaitTween = false;
    craftProgressTween.Kill();
    CraftTask();
}

// ---- upgrading ----

bool WorldFloatingUI::PassedBy(const Equipment& waiting) const {
    // An equal tier counts as passed: wearing tier 3 of the same type, a waiting tier 3 is dropped
    // and a tier 4 is forged. With nothing of that type worn, the upgrade is never passed.
    const Equipment* current = WornEquipment(waiting.Type);
    return current && current->Tier >= waiting.Tier;
}

void WorldFloatingUI::EquipmentTask() {
    IFloatingEquipmentPanel* panel = EquipmentPanel();
    if (progressWaitTween || !panel) return;
    SaveWorldData::Controller* w = WorldRecords::World();
    const auto [found, id] = w ? w->GetUpgradeWating(equipmentType) : std::pair<bool, int>{false, 0};
    if (!found) {
        panel->SetProgressShow(false);
        return;
    }
    const Equipment* equipment = ResourceManager::Instance()->GetEquipment(id);
    if (!equipment) return;
    // Equipped already, or passed on the equipment screen: forging it would be a downgrade.
    if (PassedBy(*equipment)) {
        w->RemoveUpgradeWaiting(id);
        panel->SetProgressShow(false);
        return;
    }
    panel->SetProgressShow(true);
    // Hiding leaves distanceTrigger alone, so while the hero stays in range TriggerTask sees no
    // change and the panel remains hidden. Walking out and back in shows it again.
    floatingUI->Hide();
    upgradeTween.Kill();
    Ref<WorldFloatingUI> self(this);
    upgradeTween = Util::ManualTo(
                       [self](float v) {
                           WorldFloatingUI* me = self.Get();
                           if (IFloatingEquipmentPanel* p = me ? me->EquipmentPanel() : nullptr) p->SetWatingProgress(v);
                       },
                       equipment->Time,
                       [self, upgradeId = id] {
                           if (WorldFloatingUI* me = self.Get()) me->UpgradeDone(upgradeId);
                       })
                       .SetEase(Ease::Linear)
                       .SetTarget(Ref<Object>(GetSceneObject()));
    progressWaitTween = true;
}

void WorldFloatingUI::UpgradeDone(int equipmentId) {
    progressWaitTween = false;
    IFloatingEquipmentPanel* panel = EquipmentPanel();
    if (panel) panel->SetWatingProgress(0.f);
    SaveWorldData::Controller* w = WorldRecords::World();
    const Equipment* equipment = ResourceManager::Instance()->GetEquipment(equipmentId);
    Player* hero = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
    PlayerAttack* attack = hero ? hero->GetSceneObject()->GetComponent<PlayerAttack>() : nullptr;
    // Without a hero the upgrade waits on: the next poll counts it down again.
    if (!w || !equipment || !attack) return;
    // Checked again because the hero may have put on something as good during the countdown; the
    // waiting entry is then removed and nothing is equipped.
    if (PassedBy(*equipment)) {
        w->RemoveUpgradeWaiting(equipmentId);
    } else {
        w->RemoveUpgradeWaiting(equipment->ID);
        attack->GenearteEquipment(equipment->Type, equipment->ID);
        GameObserver::Instance()->Call(GameObserverType::Player::ON_PLAYER_EQUIPMENT_CHANGE);
        AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::EQUIPMENT,
                                                LocalizationManager::Instance()->GetLocalizedString(equipment->NameLocal),
                                                true);
        PlayerManager::Instance()->ChangeDummyPlayerEquipment(equipment->Type, equipment->mesh.Get());
        // Read back after equipping, so the upgrade screen is given what the player record now
        // holds; the forged ID is used only when the record has nothing of that type.
        const Equipment* now = WornEquipment(equipment->Type);
        EquipmentUpgradeUI::Raise(now ? now->ID : equipment->ID);
    }
    if (panel) panel->SetProgressShow(false);
    Ref<FloatingUI> p = floatingUI;
    // With `once` false the action runs even though the state has not changed. This undoes the
    // Hide from EquipmentTask for a hero who never left the range, which TriggerTask would not do.
    DistanceTrigger([p] { if (FloatingUI* f = p.Get()) f->Show(); }, [p] { if (FloatingUI* f = p.Get()) f->Hide(); },
                    false, PANEL_RANGE);
}

// ---- resource offer ----

void WorldFloatingUI::ResourceRVCheck() {
    const SaveWorldData::Controller* w = WorldRecords::World();
    if (!w || resourceGuid.empty()) return;
    // A match here switches the whole station off, so this test comes first. A saved expiry is
    // milder: the offer stays, with its multiple lowered to 1.
    if (w->ContainResourceRV(resourceGuid)) {
        GetSceneObject()->SetActive(false);
        return;
    }
    if (w->ContainResourceRVTime(resourceGuid))
        if (IFloatingResourcePanel* p = ResourcePanel()) p->SetMultiple(1);
}

void WorldFloatingUI::ResourceTask() {
    // The loop keeps polling until the station is active in the scene, then starts the countdown
    // once. The started flag is not reset, so later polls, or another enable, do not begin it
    // again.
    if (resourceTimerStarted || !GetSceneObject()->ActiveInHierarchy()) return;
    resourceTimerStarted = true;
    Ref<WorldFloatingUI> self(this);
    const float total = resourceTimer;
    resourceTimerTween = Util::ManualTo(
                             [self, total](float t) {
                                 WorldFloatingUI* me = self.Get();
                                 if (IFloatingResourcePanel* p = me ? me->ResourcePanel() : nullptr)
                                     p->SetTime(total * (1.f - t), 1.f - t);
                             },
                             total,
                             [self] {
                                 WorldFloatingUI* me = self.Get();
                                 if (!me) return;
                                 // This record is what ResourceRVCheck later reads to set the
                                 // multiple to 1, and what makes OnEnable skip the countdown.
                                 if (SaveWorldData::Controller* w = WorldRecords::World())
                                     w->AddResourceRVTime(me->resourceGuid);
                                 AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::EXPIRED,
                                                                         "Resource " + me->resourceGuid, true);
                             })
                             .SetEase(Ease::Linear)
                             .SetTarget(Ref<Object>(GetSceneObject()));
}
