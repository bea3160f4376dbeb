/*
 * Opens a chest once when the hero comes near and pays out its reward lines. Poll watches his
 * distance and calls Open, which turns the lid, throws item models and schedules Grant; the models
 * are only for show, as Grant does the recording and the crediting. distanceTrigger marks an
 * opening as begun, which stops further polls and keeps RewardCheck from hiding the chest in the
 * middle of it. After paying, the chest shrinks and is switched off.
 */
#include "game/world/WorldRewardObject.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/ItemManager.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/ui/FloatingTextManager.h"
#include "game/world/WorldBody.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {

// A model handed back: to the pool it came from, or gone when there is none.
void BackToPool(SceneObject* o) {
    // Null is expected here: a model may be gone by the time its flight ends.
    if (!o || o->IsDestroying()) return;
    if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(o);
    else o->GetWorld().Destroy(o);
}

}  // namespace

void WorldRewardObject::EnsureBody() {
    // A body is built only if one is named and neither transform is set, so content that brings
    // its own model keeps it and a repeated call adds no second body.
    if (!body || modelTransform || modelOpenTransform) return;
    SceneObject* made = WorldBody::Build(*GetSceneObject(), body.Get());
    if (!made) return;
    if (SceneObject* model = WorldBody::Find(made, "Model")) modelTransform = Ref<Transform>(model->GetTransform());
    if (SceneObject* lid = WorldBody::Find(made, "Lid")) modelOpenTransform = Ref<Transform>(lid->GetTransform());
}

void WorldRewardObject::Awake() {
    // The body comes first because OnEnable pulses modelTransform and starts no pulse while that
    // is empty.
    EnsureBody();
    RewardCheck();
    GameObserverStatic::SetListener(this, GameObserverType::World::ON_CHANGE_REWARD_OBJECT, [this] { RewardCheck(); });
}

void WorldRewardObject::OnEnable() {
    if (triggerTask) triggerTask->Kill();
    triggerTask = TaskUtil::TaskWhile(this, POLL_INTERVAL, 0.f, [this] { Poll(); });
    // Two sequences on one model would both drive its scale, so the old one ends before a new one
    // is made.
    scaleSeq.Kill();
    if (Transform* model = modelTransform.Get()) {
        // A punch of 0.4 seconds and a pause of 1 second make a cycle of 1.4 seconds, repeated
        // without end (-1) until the sequence is killed.
        scaleSeq = Tweens::NewSequence();
        scaleSeq.Append(Tweens::PunchScale(model, Vector3(0.2f), 0.4f, 4, 1.f)).AppendInterval(1.f).SetLoops(-1);
    }
}

void WorldRewardObject::OnDisable() {
    scaleSeq.Kill();
    if (triggerTask) triggerTask->Kill();
}

void WorldRewardObject::RewardCheck() {
    // An empty GUID is everybody's: it never hides a chest.
    if (guid.empty() || distanceTrigger) return;
    SaveWorldData::Controller* w = WorldRecords::World();
    // Adding this chest's own GUID in Grant can bring the change event back here; the
    // distanceTrigger test above then keeps the chest visible for its shrink.
    if (w && w->ContainRewardObject(guid)) GetSceneObject()->SetActive(false);
}

void WorldRewardObject::Poll() {
    if (distanceTrigger) return;
    Transform* hero = WorldSeams::HeroTransform();
    if (!hero) return;
    if (math::Distance(hero->GetPosition(), GetTransform()->GetPosition()) > OPEN_DISTANCE) return;
    // Set before Open runs, so a poll that is still due returns at its first line.
    distanceTrigger = true;
    if (triggerTask) triggerTask->Kill();
    Open();
}

void WorldRewardObject::Open() {
    distanceTrigger = true;
    if (Transform* lid = modelOpenTransform.Get())
        lidTween = Tweens::LocalRotate(lid, Vector3(-130.f, 0.f, 0.f), 0.3f, RotateMode::FastBeyond360).SetEase(Ease::OutElastic);
    HapticManager::Instance()->Haptic(services::HapticType::SUCCESS);

    for (const ItemStack& line : rewardItems) {
        if (const Item* item = line.Item.Get()) ThrowModels(*item, line.Count);
    }
    // One grant for every line, so the chest is recorded once, before anything is paid.
    TaskUtil::TaskDelay(this, GRANT_DELAY, [this] { Grant(); });
}

void WorldRewardObject::ThrowModels(const Item& item, int count) {
    const Vector3 at = GetTransform()->GetPosition();
    // The cap limits the show, not the reward: a line of 500 throws at most MAX_DUMMY models, yet
    // Grant credits all 500. A count of zero or less throws none.
    const int models = std::min(count, ItemManager::MAX_DUMMY);
    for (int i = 0; i < models; ++i) {
        SceneObject* dummy = WorldSeams::GenerateDummyItem(item.ID, at);
        if (!dummy) return;
        if (Rigidbody* body = dummy->GetComponentInChildren<Rigidbody>()) {
            // The upward push is fixed at 8 while each sideways push varies between -2 and 2, so
            // the models scatter around the chest.
            body->AddForce(Vector3(2.f * Random::Range(-1.f, 1.f), 8.f, 2.f * Random::Range(-1.f, 1.f)), ForceMode::Impulse);
            body->AddTorque(Random::InsideUnitSphere() * 10.f, ForceMode::Impulse);
        }
        // The flight belongs to the model: it ends with it, not with the chest.
        Ref<SceneObject> ref(dummy);
        // The varied wait lets the models set off one after another instead of all together.
        TaskUtil::TaskDelay(dummy->GetTransform(), Random::Range(1.5f, 2.f), [ref] {
            SceneObject* o = ref.Get();
            if (!o) return;
            Transform* hero = WorldSeams::HeroTransform();
            // With no hero to fly to, the model is handed back at once; otherwise it would be left
            // lying in the scene.
            if (!hero) {
                BackToPool(o);
                return;
            }
            Util::DoJumpLive(o->GetTransform(), hero, 2.f, 0.5f).SetEase(Ease::Linear).OnComplete([ref] {
                BackToPool(ref.Get());
            });
        });
    }
}

// Records the GUID first and then goes through the lines one by one, so a line that names no item
// is logged and skipped while the others are still paid.
void WorldRewardObject::Grant() {
    const std::string& name = GetSceneObject()->GetName();
    if (guid.empty())
        Log::Error("WorldRewardObject {}: no GUID; the chest is paid but cannot be recorded", name);
    else if (SaveWorldData::Controller* w = WorldRecords::World())
        w->AddRewardObject(guid);

    SaveInventoryData::Controller* inventory = WorldRecords::Inventory();
    const Vector3 at = GetTransform()->GetPosition();
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        const ItemStack& line = rewardItems[i];
        const Item* item = line.Item.Get();
        if (!item) {
            Log::Error("WorldRewardObject {}: reward line {} names no item", name, i);
            continue;
        }
        // Matches ThrowModels, which shows nothing for such a count: no credit and no floating
        // text.
        if (line.Count <= 0) continue;
        if (inventory) inventory->GetItem(item->ID, line.Count);
        else Log::Error("WorldRewardObject {}: no inventory to credit {} x {}", name, line.Count, item->ID);
        // Each text starts 1 above the chest and up to 1 to the side, so the texts of several
        // lines do not all cover one another.
        FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(
            item->Icon.Get(), line.Count, at + Vector3(Random::Range(-1.f, 1.f), 1.f, Random::Range(-1.f, 1.f)));
    }

    // The chest is switched off and not destroyed. The Ref covers a chest that has gone before the
    // tween ends.
    shrinkTween = Tweens::Scale(GetTransform(), 0.f, SHRINK_TIME).OnComplete([self = Ref<WorldRewardObject>(this)] {
        if (WorldRewardObject* me = self.Get()) me->GetSceneObject()->SetActive(false);
    });
}

// The record is kept by GUID, so a chest given a new one is no longer hidden by an opening
// recorded under the old one.
void WorldRewardObject::NewGuid() { guid = text::NewGuid(); }
