/*
 * Runs a craft bench's panel, from choosing an amount to paying for it. Init binds the recipe, the
 * slider and the inventory event; Show then refreshes the rows and the slider's range, and slider
 * moves update the displayed amounts. OnClickCraft takes the ingredients and queues the order in
 * the world record, while OnClickRV gives the product directly after a rewarded video. The isShow
 * flag keeps inventory changes from rebuilding a closed panel.
 */
#include "game/ui/screens/UIFloatingCraft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Util.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/screens/FloatingPanelSupport.h"
#include "game/ui/screens/ScreenRecords.h"
#include "game/world/WorldRecords.h"

using namespace engine;

namespace {
// Callers multiply in 64 bits and bring the result back here: 50000 times 50000 becomes 2147483647
// instead of overflowing, and a negative product becomes 0.
int Clamped(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max())); }
}  // namespace

using floating_panels::SetActive;
using floating_panels::SetIcon;
using floating_panels::SetText;

// Works on a copy, so the recipe asset keeps its counts for one craft: a line of 3 with count 4
// comes back as 12.
std::vector<ItemStack> UIFloatingCraft::GetRecipes(const std::vector<ItemStack>& orig, int count) {
    std::vector<ItemStack> out = orig;
    for (ItemStack& s : out) s.Count = Clamped(int64_t(s.Count) * count);
    return out;
}

// ---- the bench's part ----

void UIFloatingCraft::Init(CraftScriptable* data) {
    craftData = Ref<CraftScriptable>(data);
    floating_panels::SetScale(detailPanel.Get(), 0.f);
    floating_panels::SetScale(defaultPanel.Get(), 1.f);
    const Item* product = data ? data->Result.Item.Get() : nullptr;
    SetIcon(defaultIcon, product);
    SetIcon(craftingItemIcon, product);
    SetIcon(detailRVIcon, product);
    if (Slider* s = detailCraftSlider.Get()) {
        // Cleared first, so a repeated Init does not make one slider move call OnSliderChanged
        // twice.
        s->onValueChanged.RemoveAllListeners();
        Ref<UIFloatingCraft> self(this);
        s->onValueChanged.AddListener([self](float) {
            if (UIFloatingCraft* me = self.Get()) me->OnSliderChanged();
        });
    }
    SetQueueProgress(0.f);
    Ref<UIFloatingCraft> self(this);
    GameObserverStatic::SetListener(this, GameObserverType::Inventory::ON_CHANGE_INVENTORY, [self] {
        if (UIFloatingCraft* me = self.Get()) me->RefreshDetailUI();
    });
}

void UIFloatingCraft::InitCraftingParticles(std::vector<Ref<OptionalParticle>> particles) {
    craftingParticles = std::move(particles);
}

void UIFloatingCraft::SetLeftCount(int n) { SetText(craftingLeftCount, Util::GetKMBNumber(n)); }

void UIFloatingCraft::SetProgressShow(bool value) {
    SetActive(defaultProgressPanel, value);
    // The plain icon and the progress panel take turns: showing one hides the other.
    if (Image* i = defaultIcon.Get()) i->GetSceneObject()->SetActive(!value);
}

void UIFloatingCraft::SetQueueProgress(float value) {
    if (Image* i = defaultQueueProgress.Get()) i->SetFillAmount(value);
}

void UIFloatingCraft::StartCraftingParticle() {
    for (const auto& p : craftingParticles)
        if (OptionalParticle* x = p.Get()) x->Play();
}

void UIFloatingCraft::StopCraftingParticle() {
    for (const auto& p : craftingParticles)
        if (OptionalParticle* x = p.Get()) x->Stop();
}

// ---- open and closed ----

void UIFloatingCraft::ResetSlider() {
    // Starts at a quarter of the range, so a maximum of 20 gives 5. The value is set without
    // notifying because OnSliderChanged is called right after, which also covers a missing slider.
    if (Slider* s = detailCraftSlider.Get()) s->SetValueWithoutNotify(0.25f * s->GetMaxValue());
    OnSliderChanged();
}

void UIFloatingCraft::Show() {
    // Set before the refresh, which returns at once on a closed panel. The refresh in turn must
    // precede ResetSlider, which needs the new maximum.
    isShow = true;
    RefreshDetailUI();
    ResetSlider();
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(detailPanel.Get(), 1.f, Ease::OutBack, nullptr, 0.f, Ease::Linear);
}

void UIFloatingCraft::Hide() {
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(detailPanel.Get(), 0.f, Ease::InBack, nullptr, 0.f, Ease::Linear);
    // From here inventory changes no longer refresh the panel, even while it is still shrinking.
    isShow = false;
}

void UIFloatingCraft::RefreshDetailUI() {
    if (!isShow) return;
    CraftScriptable* data = craftData.Get();
    if (!data) return;
    SetIcon(detailCraftManufactureIcon, data->Result.Item.Get());
    // All rows go off first, then as many come back as both lists can fill: a recipe of 2 lines on
    // a panel with 4 rows shows 2.
    for (RecipeUI& row : detailCraftRecipes) SetActive(row.Object, false);
    const size_t rows = std::min(detailCraftRecipes.size(), data->Recipe.size());
    for (size_t i = 0; i < rows; ++i) {
        SetActive(detailCraftRecipes[i].Object, true);
        SetIcon(detailCraftRecipes[i].Icon, data->Recipe[i].Item.Get());
    }

    const SaveInventoryData::Controller* inventory = screens::Inventory();
    int possible = std::numeric_limits<int>::max();
    for (const ItemStack& line : data->Recipe) {
        const int held = inventory && line.Item ? inventory->GetItemCount(line.Item->ID) : 0;
        // The scarcest ingredient sets the limit: 7 held at 3 each allows 2, 10 held at 2 each
        // allows 5, so the result is 2. A line without a positive count allows none.
        possible = std::min(possible, line.Count > 0 ? held / line.Count : 0);
    }
    // With no lines the loop leaves the starting maximum in place, so a free recipe is limited to
    // one craft at a time.
    if (data->Recipe.empty()) possible = 1;
    if (Slider* s = detailCraftSlider.Get()) {
        s->SetMinValue(1.f);
        // The range never falls below 1, so the slider can offer a craft the player cannot afford;
        // OnClickCraft checks the inventory itself.
        s->SetMaxValue(static_cast<float>(std::max(possible, 1)));
    }
    // Called directly so the amounts are redrawn even if the slider's value did not move.
    OnSliderChanged();

    Ref<UIFloatingCraft> self(this);
    if (Button* b = detailCraftButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (UIFloatingCraft* me = self.Get()) me->OnClickCraft();
        });
    }
    SetText(detailRVValueText, "+" + text::IntText(RV_UNITS));
    SetActive(detailRVVideoPanel, true);
    if (Button* b = detailRVButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (UIFloatingCraft* me = self.Get()) me->OnClickRV();
        });
    }
}

int UIFloatingCraft::SliderUnits() const {
    const Slider* s = detailCraftSlider.Get();
    // Rounds to a whole number of crafts; under the default rounding mode a half goes to the even
    // side, so 2.5 gives 2 and 3.5 gives 4. Without a slider the result is 0, which OnClickCraft
    // refuses.
    return s ? static_cast<int>(std::nearbyint(s->GetValue())) : 0;
}

void UIFloatingCraft::OnSliderChanged() {
    HapticManager::Instance()->Haptic(services::HapticType::LIGHT_IMPACT);
    const CraftScriptable* data = craftData.Get();
    if (!data) return;
    const int n = SliderUnits();
    // Shows products, not crafts: 3 crafts of a recipe that yields 2 read as 6.
    SetText(detailCraftManufactureCount, Util::GetKMBNumber(Clamped(int64_t(n) * data->Result.Count)));
    const size_t rows = std::min(detailCraftRecipes.size(), data->Recipe.size());
    for (size_t i = 0; i < rows; ++i)
        SetText(detailCraftRecipes[i].Value, Util::GetKMBNumber(Clamped(int64_t(n) * data->Recipe[i].Count)));
    // The layout is rebuilt at once because the new texts can differ in width.
    if (RectTransform* r = detailCraftManufactureTransform.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

// ---- the buttons ----

void UIFloatingCraft::OnClickCraft() {
    CraftScriptable* data = craftData.Get();
    SaveInventoryData::Controller* inventory = screens::Inventory();
    SaveWorldData::Controller* world = WorldRecords::World();
    const int n = SliderUnits();
    if (data && data->Result.Item && inventory && world && n > 0) {
        const std::vector<ItemStack> cost = GetRecipes(data->Recipe, n);
        // The whole cost is checked before any line is taken, so a shortage found here leaves the
        // inventory as it was.
        if (inventory->ContainItems(cost)) {
            // Paid first: an order is queued only once its whole cost has left the inventory.
            bool paid = true;
            for (const ItemStack& line : cost) {
                // LossItem stands left of the && so that it runs for each line, even after an
                // earlier one has failed.
                paid = inventory->LossItem(line.Item->ID, line.Count) && paid;
                floating_panels::FlyPayment(line.Item->ID, line.Count, GetParentObject());
            }
            if (paid) {
                // The queue receives the number of crafts, not the number of products.
                world->AddCraftWatingQueue(data->ResultId(), n);
                AnalyticsManager::Instance()->GameEvent(
                    AnalyticsGameEventType::CRAFT,
                    fmt::format("{} X {}", LocalizationManager::Instance()->GetLocalizedString(data->Result.Item->NameLocal), n),
                    true);
            }
        }
    }
    // Reached on refusal as well, so each press returns the slider to its starting amount.
    ResetSlider();
}

void UIFloatingCraft::OnClickRV() {
    Ref<CraftScriptable> recipe = craftData;
    if (!recipe || !recipe->Result.Item) return;
    // Captures the recipe and not the panel, so the reward does not depend on the panel still
    // existing when the callback runs.
    Lumbrook::AdsManager::ShowRewarded([recipe] {
        const CraftScriptable* data = recipe.Get();
        SaveInventoryData::Controller* inventory = screens::Inventory();
        if (!data || !data->Result.Item || !inventory) return;
        const Item* product = data->Result.Item.Get();
        AnalyticsManager::Instance()->RewardVideoEvent(
            fmt::format("Craft {} {}", LocalizationManager::Instance()->GetLocalizedString(product->NameLocal), RV_UNITS));
        // RV_UNITS counts crafts, so a recipe that yields 2 gives twice that many items, with no
        // ingredients taken.
        const int amount = Clamped(int64_t(RV_UNITS) * data->Result.Count);
        inventory->GetItem(product->ID, amount);
        Vector3 at;
        // Only the visual needs the hero's position; the items have already been given.
        if (floating_panels::HeroPoint(1.5f, at)) floating_panels::ShowReward(product, amount, at, at);
    });
}
