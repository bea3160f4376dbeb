/*
 * Takes items from the hero's inventory, portion by portion, until every recipe line is met. Init
 * loads the saved deposits; the trigger then starts a repeating task whose CollectTick picks a
 * line and hands it to Deposit. Deposit updates itemStacks and the record at once, while the rows
 * on the panel catch up when the flying models land. collectRecipe, itemStacks, prevStack and
 * uiTween run in parallel, one entry per recipe line, so an index means the same line in all four.
 * A full site waits COMPLETE_DELAY and then runs Complete.
 */
#include "game/world/WorldCollector.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/save/SaveManager.h"
#include "game/world/WorldBody.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {
SaveWorldCollectData::Controller* Collect() { return WorldRecords::Collect(); }
SaveInventoryData::Controller* Inventory() { return WorldRecords::Inventory(); }

std::string NeedText(int need) { return Util::GetKMBNumber(need); }
}  // namespace

// Called from Awake, Init and CanvasPreview, so the parts exist whichever runs first. Once a pad
// or a row is in place, later calls return at the top and no second body is made.
void WorldCollector::EnsureBody() {
    if (!body || groundObject || !progressUI.empty()) return;
    SceneObject* made = WorldBody::Build(*GetSceneObject(), body.Get());
    if (!made) return;
    groundObject = Ref<SceneObject>(WorldBody::Find(made, "Ground"));
    uiCanvas = Ref<Canvas>(WorldBody::FindComponent<Canvas>(made, "Canvas"));
    panelObject = Ref<RectTransform>(WorldBody::FindComponent<RectTransform>(made, "Panel"));
    // Rows are taken until the first missing number: with "Row 0", "Row 1" and "Row 3" only two
    // are used.
    for (int i = 0;; ++i) {
        SceneObject* row = WorldBody::Find(made, "Row " + std::to_string(i));
        if (!row) break;
        ProgressUI ui;
        ui.Object = Ref<SceneObject>(row);
        ui.Icon = Ref<Image>(WorldBody::FindComponent<Image>(row, "Icon"));
        ui.Text = Ref<Text>(WorldBody::FindComponent<Text>(row, "Count"));
        progressUI.push_back(ui);
    }
}

void WorldCollector::Awake() {
    EnsureBody();
    // The authored scale is kept because ScalePad multiplies it; working from the current scale
    // would let the pad grow with each visit.
    if (SceneObject* ground = groundObject.Get()) groundDefaultScale = ground->GetTransform()->GetLocalScale();
}

// Sets up the per-line lists and shows the saved progress. It does not complete a site whose saved
// deposits already meet the recipe; that happens on the first tick after the hero steps on the
// pad.
void WorldCollector::Init(const std::vector<ItemStack>& recipe) {
    if (isInit) {
        Log::Error("WorldCollector \"{}\" ({}): Init was called twice; the second recipe is ignored", collectGuid,
                   GetSceneObject()->GetName());
        return;
    }
    isInit = true;
    EnsureBody();
    collectRecipe = recipe;
    uiTween.assign(recipe.size(), Tween());
    prevStack.assign(recipe.size(), 0);

    const CollectData* record = Collect() ? Collect()->FindCollectData(collectGuid) : nullptr;
    std::vector<int> counts;
    for (size_t i = 0; i < recipe.size(); ++i) {
        const Item* item = recipe[i].Item.Get();
        int count = 0;
        if (item && record) {
            // The k-th line of an item reads the k-th saved entry of it, so two lines of one
            // item keep their own counts.
            int occurrence = 0;
            for (size_t j = 0; j < i; ++j)
                if (recipe[j].Item.Get() == item) ++occurrence;
            for (const ItemData& s : record->Stacks)
                if (s.ID == item->ID && occurrence-- == 0) {
                    count = s.Count;
                    break;
                }
        }
        itemStacks.push_back(ItemStack{recipe[i].Item, count});
        counts.push_back(count);
        prevStack[i] = count;
    }
    ShowRows(recipe, counts);
}

// Fills the panel without setting isInit, so the pad still ignores the hero and a later Init is
// accepted.
void WorldCollector::CanvasPreview(const std::vector<ItemStack>& recipes) {
    EnsureBody();
    ShowRows(recipes, std::vector<int>(recipes.size(), 0));
    expectedRecipes = recipes;
    expectedReserve = true;
}

// `counts` needs an entry for each line, as both callers give it. All rows are hidden first, so
// rows beyond the recipe stay hidden.
void WorldCollector::ShowRows(const std::vector<ItemStack>& lines, const std::vector<int>& counts) {
    for (ProgressUI& row : progressUI)
        if (SceneObject* o = row.Object.Get()) o->SetActive(false);
    if (lines.size() > progressUI.size())
        Log::Error("WorldCollector \"{}\" ({}): {} recipe lines but only {} rows; the rest are not shown", collectGuid,
                   GetSceneObject()->GetName(), lines.size(), progressUI.size());
    for (size_t i = 0; i < lines.size() && i < progressUI.size(); ++i) {
        ProgressUI& row = progressUI[i];
        if (SceneObject* o = row.Object.Get()) o->SetActive(true);
        const Item* item = lines[i].Item.Get();
        if (!item) continue;
        if (Image* icon = row.Icon.Get()) {
            icon->GetSceneObject()->SetActive(true);
            icon->SetSprite(item->Icon);
        }
        if (Text* text = row.Text.Get()) {
            text->GetSceneObject()->SetActive(true);
            text->SetText(Util::GetKMBNumber(counts[i]) + "/" + NeedText(lines[i].Count));
        }
    }
    PanelLayout(static_cast<int>(lines.size()));
}

void WorldCollector::PanelLayout(int rows) {
    // The panel moves up by half a gap for each row after the first: one row gives 0, three rows
    // give (3 - 1) * 190 * 0.5 = 190.
    if (RectTransform* panel = panelObject.Get())
        panel->GetTransform()->SetLocalPosition(Vector3(0.f, (rows - 1) * ROW_GAP * 0.5f, 0.f));
}

void WorldCollector::OnTriggerEnter(Collider* other) {
    // A pad touched before its owner armed it has no recipe to fill.
    if (isComplete || !isInit || !other || !other->CompareTag("Player")) return;
    // A task left from an earlier contact is stopped first, or two would deposit side by side.
    if (collectTask) collectTask->Kill();
    collectTask = TaskUtil::TaskWhile(this, TICK_INTERVAL, TICK_INTERVAL, [this] { CollectTick(); });
    ScalePad(1.2f);
}

void WorldCollector::OnTriggerExit(Collider* other) {
    if (isComplete || !isInit || !other || !other->CompareTag("Player")) return;
    if (collectTask) collectTask->Kill();
    ScalePad(1.f);
}

void WorldCollector::ScalePad(float factor) {
    // The running tween is stopped so that enter and exit do not pull the scale two ways.
    groundTween.Kill();
    SceneObject* ground = groundObject.Get();
    if (!ground) return;
    groundTween = Tweens::Scale(ground->GetTransform(), groundDefaultScale * factor, 0.5f).SetEase(Ease::InOutBack);
}

// Walks the lines in order and pays into the first one that is still short and that the inventory
// can cover, then returns, so one tick makes at most one deposit. Lines the hero cannot pay for
// are passed over and do not hold up the later ones. Completion is reached only on a tick that
// deposits nothing, which is the tick after the last deposit.
void WorldCollector::CollectTick() {
    SaveInventoryData::Controller* inventory = Inventory();
    if (!inventory) return;
    size_t full = 0;
    for (size_t i = 0; i < collectRecipe.size() && i < itemStacks.size(); ++i) {
        const int need = collectRecipe[i].Count;
        const int have = itemStacks[i].Count;
        if (have >= need) {
            ++full;
            continue;
        }
        const Item* item = collectRecipe[i].Item.Get();
        if (!item) continue;
        // Raised to at least 1 so that an empty inventory gives a portion of 1, which ContainItem
        // then judges, and not a portion of 0.
        const int held = std::max(inventory->GetItemCount(item->ID), 1);
        // Below 10 the items go one at a time; from 10 up a portion is a tenth, rounded down. For
        // a need of 25 that is 2 per tick: after twelve ticks 24 are in, and need - have cuts the
        // last portion to 1. A hero holding less than a tenth pays what he has.
        const int amount = need < 10 ? 1 : std::min({need / 10, need - have, held});
        if (!inventory->ContainItem(item->ID, amount)) continue;
        Deposit(i, amount);
        return;
    }
    if (full >= itemStacks.size() && !isComplete) {
        // Set before the delay, so leaving or re-entering the pad in that second neither restarts
        // the task nor schedules Complete again.
        isComplete = true;
        if (collectTask) collectTask->Kill();
        TaskUtil::TaskDelay(this, COMPLETE_DELAY, [this] { Complete(); });
    }
}

// Relies on CollectTick having checked that the inventory and the line's item exist and that
// `amount` is held.
void WorldCollector::Deposit(size_t line, int amount) {
    const Item* item = collectRecipe[line].Item.Get();
    Inventory()->LossItem(item->ID, amount);

    const Vector3 pad = groundObject ? groundObject->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    Vector3 from = pad;
    if (Transform* hero = WorldSeams::HeroTransform()) from = hero->GetPosition() + hero->Forward() + Vector3(0, 1.5f, 0);
    const int models = std::min(amount, MAX_MODELS);
    // The counters are shared because the landing callbacks run after this method has returned.
    // `made` counts the models really created, so a dummy that could not be made is not waited
    // for.
    auto landed = std::make_shared<int>(0);
    auto made = std::make_shared<int>(0);
    Ref<WorldCollector> self(this);
    for (int m = 0; m < models; ++m) {
        SceneObject* dummy = WorldSeams::GenerateDummyItem(item->ID, from + Random::InsideUnitSphere());
        if (!dummy) continue;
        ++*made;
        Ref<SceneObject> ref(dummy);
        Tweens::Jump(dummy->GetTransform(), pad, 2.f, 1, 0.5f)
            .SetEase(Ease::Linear)
            .OnComplete([self, ref, landed, made] {
                if (SceneObject* o = ref.Get()) {
                    if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(o);
                }
                // Only the last model to land rolls the rows, and by then the collector may be
                // gone, hence the Ref.
                if (++*landed == *made)
                    if (WorldCollector* c = self.Get()) c->UpdateUI();
            });
    }
    // Counted and saved without waiting for the flight, so the items taken above are on record
    // even if the models never land.
    itemStacks[line].Count += amount;
    if (Collect()) Collect()->SetCollectStacks(collectGuid, itemStacks);
    // No models to wait for: the rows roll at once.
    if (*made == 0) UpdateUI();
}

void WorldCollector::UpdateUI() {
    for (size_t i = 0; i < itemStacks.size() && i < progressUI.size(); ++i) {
        uiTween[i].Kill();
        const int now = itemStacks[i].Count;
        // Rolls from the last shown target to the new count, for instance 4 to 6. prevStack takes
        // the new count at once, so a roll cut short by the next deposit is followed by one that
        // starts at 6.
        uiTween[i] = Util::UINumberTween(progressUI[i].Text.Get(), "%d/" + NeedText(collectRecipe[i].Count),
                                         prevStack[i], now, 0.5f);
        prevStack[i] = now;
    }
}

// Reached through the delay in CollectTick or ForceComplete. The record is marked before
// onComplete, so listeners run with the site already complete.
void WorldCollector::Complete() {
    if (Canvas* canvas = uiCanvas.Get()) canvas->GetSceneObject()->SetActive(false);
    if (SceneObject* ground = groundObject.Get()) ground->SetActive(false);
    if (Collect()) Collect()->SetCollectComplete(collectGuid, true);
    onComplete.Invoke();
}

void WorldCollector::NewGuid() { collectGuid = text::NewGuid(); }

// Fills each line up to its need without touching the inventory, then follows the same delayed
// path as a paid site.
void WorldCollector::ForceComplete() {
    for (size_t i = 0; i < itemStacks.size() && i < collectRecipe.size(); ++i) itemStacks[i].Count = collectRecipe[i].Count;
    if (Collect()) Collect()->SetCollectStacks(collectGuid, itemStacks);
    isComplete = true;
    if (collectTask) collectTask->Kill();
    TaskUtil::TaskDelay(this, COMPLETE_DELAY, [this] { Complete(); });
}
