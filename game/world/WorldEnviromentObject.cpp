/*
 * Runs a breakable resource: hits wear down a list of phases, cleared phases pay items, and the
 * end of the list breaks it. Damage drives this through PhaseUpdate, PayOut and Break, and
 * restarts a timer that calls Regen when the resource regrows. currentPhase is the shared state:
 * it is null once the last phase is gone, and Damage then does nothing until PhaseUpdate(0) sets
 * it again. A resource that does not regrow is instead recorded by GUID, and Awake switches it off
 * when that record exists.
 */
#include "game/world/WorldEnviromentObject.h"

#include <algorithm>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/ItemManager.h"
#include "game/foundation/IntervalManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/ui/FloatingTextManager.h"
#include "game/characters/HeroLocator.h"
#include "game/world/WorldResourceRV.h"

using namespace engine;

namespace {

// Which live resource holds each GUID, so a repeated one is named when the second loads.
std::map<std::string, Ref<WorldEnviromentObject>>& GuidOwners() {
    static std::map<std::string, Ref<WorldEnviromentObject>> owners;
    return owners;
}

// Null when there is no SaveManager, so callers test the result.
SaveInventoryData::Controller* Inventory() {
    return SaveManager::InstanceExist() ? SaveManager::Instance()->InventoryController() : nullptr;
}

SaveWorldData::Controller* WorldSave() {
    return SaveManager::InstanceExist() ? SaveManager::Instance()->WorldController() : nullptr;
}

}  // namespace

void WorldEnviromentObject::Awake() {
    const std::string& name = GetSceneObject()->GetName();
    if (!canRegen) {
        // Regrowing resources are never recorded, so only these need an identity.
        if (guid.empty()) {
            Log::Error("WorldEnviromentObject {}: no GUID; its break cannot be saved", name);
        } else {
            // The lookup creates an empty entry for a new GUID, which the test below reads as
            // free. On a repeat the first holder keeps the entry.
            auto& owner = GuidOwners()[guid];
            if (owner && owner.Get() != this)
                Log::Error("WorldEnviromentObject {}: GUID {} repeated (also on {})", name, guid,
                           owner->GetSceneObject()->GetName());
            else
                owner = Ref<WorldEnviromentObject>(this);
        }
    }
    if (canRegen && !regenObject) Log::Error("WorldEnviromentObject {}: regrows but has no regenObject", name);
    if (canBreak) SetRequiredEquipment();

    // An empty GUID is everybody's: only a real one may switch the resource off.
    if (!canRegen && !guid.empty()) {
        if (auto* w = WorldSave(); w && w->ContainBreakObject(guid)) GetSceneObject()->SetActive(false);
    }
    // The regrow object stands in for the broken resource, so it stays hidden until Break shows
    // it.
    if (SceneObject* r = regenObject.Get()) r->SetActive(false);
    ModelUpdate();
    PhaseUpdate(0);
}

void WorldEnviromentObject::OnDestroy() {
    auto& owners = GuidOwners();
    // Erased only if the entry is this object's own; a repeat that goes away must not remove the
    // first holder.
    if (auto it = owners.find(guid); it != owners.end() && it->second.Get() == this) owners.erase(it);
    damageSeq.Kill();
}

// Gives each phase without a set tool the lowest one that can break it. With tools of tiers 1, 2
// and 4, a phase that asks for tier 3 gets the tier 4 tool, and one that asks for 0 gets the tier
// 1 tool. A tool set in the content is kept.
void WorldEnviromentObject::SetRequiredEquipment() {
    std::vector<Equipment*> tools;
    for (const Ref<Equipment>& r : ResourceManager::Instance()->GetAllResource<Equipment>("Equipment"))
        if (Equipment* e = r.Get(); e && e->Type == breakEquipmentType) tools.push_back(e);
    std::stable_sort(tools.begin(), tools.end(), [](const Equipment* a, const Equipment* b) { return a->Tier < b->Tier; });
    for (PhaseData& phase : breakPhaseDatas) {
        if (phase.EquipmentRequire) continue;
        auto fit = std::find_if(tools.begin(), tools.end(), [&](const Equipment* e) {
            return phase.EquipmentRequireTier <= 0 || e->Tier >= phase.EquipmentRequireTier;
        });
        // The phase is then left without a tool, and a refused hit in Damage shows no hint for it.
        if (fit == tools.end()) {
            Log::Error("{} is can't break", GetSceneObject()->GetName());
            continue;
        }
        phase.EquipmentRequire = Ref<Equipment>(*fit);
    }
}

void WorldEnviromentObject::ModelUpdate() {
    Transform* tf = GetTransform();
    if (enableRandomModel) tf->SetRotation(math::Euler(Vector3(0.f, Random::Range(0.f, 360.f), 0.f)));
    // Taken after the random turn, because Damage sets the rotation back to this value on each
    // hit.
    defaultQuat = tf->GetRotation();
}

// An index past the last phase means broken: the model is hidden and currentPhase becomes null. An
// empty phase list ends up there from the start.
void WorldEnviromentObject::PhaseUpdate(int p) {
    const int count = static_cast<int>(breakPhaseDatas.size());
    MeshFilter* model = breakModelMesh.Get();
    if (model) model->GetSceneObject()->SetActive(p < count);
    if (p < count) {
        const PhaseData& phase = breakPhaseDatas[p];
        if (model) model->SetSharedMesh(phase.Mesh.Get());
        currentPhaseIndex = p;
        // Points into breakPhaseDatas, so that vector must not grow or shrink while a phase is
        // current. SetRequiredEquipment edits its entries in place and runs before this.
        currentPhase = &phase;
        currentHealth = phase.Health;
    } else {
        currentPhase = nullptr;
    }
}

// Returns NONE when the hit has no effect, DAMAGE when the phase holds, PHASE when at least one is
// cleared and BREAK when the last one goes.
WorldEnviromentObject::DamageResult WorldEnviromentObject::Damage(int value, const Equipment* equipment) {
    if (!currentPhase) return DamageResult::NONE;

    if (currentPhase->EquipmentRequireTier >= 1 && (!equipment || equipment->Tier < currentPhase->EquipmentRequireTier)) {
        // The tool found here only supplies the icon and name for the hint; the gate above
        // compares tier numbers.
        if (const Equipment* need = currentPhase->EquipmentRequire.Get()) {
            Vector3 at = GetTransform()->GetPosition();
            // The hint is placed at the hero's height, over the resource's own spot.
            if (Transform* hero = HeroLocator::Transform()) at.y = hero->GetPosition().y;
            FloatingTextManager::Instance()->GenerateFloatingText_Equipment(
                need->Icon.Get(), LocalizationManager::Instance()->GetLocalizedString(need->NameLocal), at);
        }
        return DamageResult::NONE;
    }

    damageSeq.Kill();
    GetTransform()->SetRotation(defaultQuat);
    if (MeshFilter* model = breakModelMesh.Get()) {
        damageSeq = Tweens::NewSequence();
        damageSeq.Append(Tweens::PunchRotation(model->GetTransform(), Vector3(5.f, 0.f, 5.f), 0.3f, 10, 1.f));
    }

    const int count = static_cast<int>(breakPhaseDatas.size());
    int cleared = 0;
    // Damage left over from one phase goes on into the next. A hit of 25 on three phases of 10
    // clears two and leaves the third at 5. A hit equal to the remaining health clears the phase,
    // and whatever is left after the last phase is dropped.
    while (value > 0 && cleared < count && currentPhase) {
        if (currentHealth - value >= 1) {
            currentHealth -= value;
            break;
        }
        value -= currentHealth;
        PhaseUpdate(currentPhaseIndex + 1);
        ++cleared;
    }

    DamageResult result = DamageResult::DAMAGE;
    if (cleared >= 1) {
        // One payment covers all the phases this hit cleared, and it comes before Break so that
        // listeners of onBreakEvent find the items credited.
        PayOut(cleared);
        result = DamageResult::PHASE;
    }
    if (cleared >= 1 && !currentPhase) {
        Break();
        result = DamageResult::BREAK;
    }
    if (canRegen) {
        // Each hit that counts starts the wait again, also one that breaks nothing, so a merely
        // damaged resource returns to full health regenTime after the last hit.
        if (regenTask) regenTask->Kill();
        Ref<WorldEnviromentObject> self(this);
        regenTask = TaskUtil::TaskDelay(this, regenTime, [self] {
            if (WorldEnviromentObject* me = self.Get()) me->Regen();
        });
    }
    return result;
}

void WorldEnviromentObject::PayOut(int cleared) {
    const Item* item = breakPerItem.Item.Get();
    if (!item) {
        Log::Error("WorldEnviromentObject {}: breakPerItem has no item", GetSceneObject()->GetName());
        return;
    }
    // Two phases cleared at 3 items each give 6.
    const int n = cleared * breakPerItem.Count;
    if (n <= 0) return;
    FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), n,
                                                                     GetTransform()->GetPosition() + Vector3(0, 2, 0));
    if (auto* inventory = Inventory())
        inventory->GetItem(item->ID, n);
    else
        Log::Error("WorldEnviromentObject {}: no inventory to credit {} x {}", GetSceneObject()->GetName(), n, item->ID);
    // The models are display only: the credit above is exact, the flight is capped.
    const Vector3 at = DropPosition();
    const int models = std::min(n, ItemManager::MAX_DUMMY);
    for (int i = 0; i < models; ++i) ItemManager::Instance()->GenerateItemDrop(item->ID, at, true);
}

Vector3 WorldEnviromentObject::DropPosition() const {
    // Looked up on first use and kept for later drops.
    if (!dropRenderer) dropRenderer = Ref<MeshRenderer>(GetSceneObject()->GetComponentInChildren<MeshRenderer>());
    // PhaseUpdate has already hidden the model when the last phase is cleared, so a renderer on it
    // is inactive by now and the fixed height below is used.
    if (MeshRenderer* r = dropRenderer.Get(); r && r->GetSceneObject()->ActiveInHierarchy()) {
        Bounds b = r->GetBounds();
        // Half a unit below the top of the bounds: a centre at 2 with an extent of 1.5 gives 3.
        return Vector3(b.center.x, b.center.y + b.extents.y - 0.5f, b.center.z);
    }
    return GetTransform()->GetPosition() + Vector3(0, 1.5f, 0);
}

// A regrowing resource leaves through the first branch and is never recorded; the others are
// written to the world record that Awake reads.
void WorldEnviromentObject::Break() {
    onBreakEvent.Invoke();
    if (canRegen) {
        if (SceneObject* r = regenObject.Get()) {
            r->SetActive(true);
            // Starts from zero so that the regrow object grows into view.
            r->GetTransform()->SetLocalScale(Vector3(0.f));
            Tweens::Scale(r->GetTransform(), 1.f, 0.2f);
        }
        Ref<WorldEnviromentObject> self(this);
        IntervalManager::Instance()->Run(IntervalType::RESOURCE_RV, 30.f, [self] {
            if (WorldEnviromentObject* me = self.Get()) me->DropBonusPickup();
        });
        return;
    }
    if (guid.empty()) {
        Log::Error("WorldEnviromentObject {}: broken for good but has no GUID; not recorded", GetSceneObject()->GetName());
        return;
    }
    if (auto* w = WorldSave()) w->AddBreakObject(guid);
}

// Brings the resource back to phase 0 with a new random turn if that is enabled. The model is
// scaled to zero before PhaseUpdate switches it on, so it does not show at full size first.
void WorldEnviromentObject::Regen() {
    ModelUpdate();
    if (MeshFilter* model = breakModelMesh.Get()) {
        model->GetTransform()->SetLocalScale(Vector3(0.f));
        Tweens::Scale(model->GetTransform(), 1.f, 0.2f);
    }
    if (SceneObject* r = regenObject.Get()) {
        Ref<SceneObject> stump(r);
        // Switched off only once it has shrunk; the Ref covers an object destroyed in the
        // meantime.
        Tweens::Scale(r->GetTransform(), 0.f, 0.2f).OnComplete([stump] {
            if (SceneObject* s = stump.Get()) s->SetActive(false);
        });
    }
    PhaseUpdate(0);
}

WorldEnviromentObject::BonusRoll WorldEnviromentObject::RollBonus(int perCount) {
    BonusRoll roll;
    int r = Random::Range(0, 100);
    // Three rolls in ten take the multiple of 5 with the high range for b; the others get a
    // smaller multiple and a b that rises with it.
    if (r < 30) {
        roll.multiple = 5;
        roll.b = Random::Range(80, 100);
    } else {
        roll.multiple = Random::Range(2, 4);
        roll.b = roll.multiple * 10 + 10 + Random::Range(0, 10);
    }
    // Multiplying before dividing keeps the integer result close: 3 items with b 44 and multiple 3
    // give 132 / 3 = 44, while dividing first would give 42.
    roll.count = perCount * roll.b / roll.multiple;
    return roll;
}

// Throws a pooled pickup from the resource towards the hero and loads it with a rolled stack. The
// roll starts from the count for one phase, however many phases the last hit cleared.
void WorldEnviromentObject::DropBonusPickup() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        Log::Error("WorldEnviromentObject {}: no ObjectPool for the bonus pickup", GetSceneObject()->GetName());
        return;
    }
    SceneObject* pickup = pool->GetPool(WorldResourceRV::POOL_KEY);
    if (!pickup) return;
    const Vector3 pos = GetTransform()->GetPosition();
    pickup->GetTransform()->SetPosition(pos);

    Vector3 dir(0.f);
    if (Transform* hero = HeroLocator::Transform()) {
        dir = hero->GetPosition() - pos;
        dir.y = 0.f;
        // A hero standing on the same spot gives no direction, and normalizing a vector of almost
        // no length would give unusable values. The pickup then lands where the resource stands,
        // as it does without a hero.
        dir = math::Magnitude(dir) < 0.00001f ? Vector3(0.f) : math::Normalized(dir);
    }
    // Two units along the flat direction, then put on the ground, since the hero's height was
    // dropped above.
    Vector3 target = Util::GetGroundPosition(pos + dir * 2.f);
    Tweens::Jump(pickup->GetTransform(), target, 2.f, 1, 1.f).SetEase(Ease::Linear);

    BonusRoll roll = RollBonus(breakPerItem.Count);
    ItemStack stack{breakPerItem.Item, roll.count};
    if (auto* rv = pickup->GetComponent<WorldResourceRV>())
        rv->Init(10.f, stack, roll.multiple);
    else
        Log::Error("DropResourceRV has no WorldResourceRV");
}

// Changes the field only; the entry in GuidOwners is made in Awake.
void WorldEnviromentObject::NewGuid() { guid = engine::text::NewGuid(); }
