/*
 * Shows one resource offer and pays it out through a rewarded video. Init arms the panel with a
 * stack, guid, multiplier and click handler; SetMultiple and SetTime then redraw the amount and
 * the countdown. ButtonClick copies the offer before asking for the video, and the reward callback
 * works from those copies. The generation number links the two: Init raises it, and the callback
 * compares it before running the handler.
 */
#include "game/ui/screens/UIFloatingResource.h"

#include <cstdint>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Util.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/screens/FloatingPanelSupport.h"
#include "game/ui/screens/ScreenRecords.h"
#include "game/world/WorldRecords.h"

using namespace engine;

namespace {
int Amount(int count, int multiple) {
    // Multiplied in 64 bits and capped at the int maximum: 2,000,000,000 × 2 gives 2,147,483,647
    // instead of overflowing.
    return static_cast<int>(std::min<int64_t>(int64_t(count) * multiple, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void UIFloatingResource::Init(const ItemStack& s, const std::string& g, float t, int m, SceneObject* owner,
                              std::function<void()> click) {
    ++generation;
    stack = s;
    guid = g;
    time = t;
    model = Ref<SceneObject>(owner);
    onClick = std::move(click);
    // A tween left from the previous use would overwrite the two scales set next.
    toggleSeq.Kill();
    floating_panels::SetScale(panel.Get(), 0.f);
    floating_panels::SetScale(timerPanel.Get(), 1.f);
    // Comes after the stack is stored, since the label is worked out from stack.Count.
    SetMultiple(m);
    if (Image* i = icon.Get()) i->SetSprite(stack.Item ? stack.Item->Icon : Ref<Sprite>());
    if (Image* i = timerCircleProgres.Get()) i->SetFillAmount(1.f);
    if (Image* i = timerBoxProgres.Get()) i->SetFillAmount(1.f);
}

void UIFloatingResource::SetMultiple(int m) {
    multiple = m;
    // The timer side exists only for a multiplier above 1. A stack of 5 at multiplier 3 shows "X3"
    // and "+15".
    if (SceneObject* t = timerPanel.Get()) t->SetActive(multiple > 1);
    for (const auto& t : multipleText)
        if (Text* x = t.Get()) x->SetText("X" + text::IntText(multiple));
    if (Text* v = value.Get()) v->SetText("+" + Util::GetKMBNumber(Amount(stack.Count, multiple)));
}

// The time itself is ignored; the caller's fraction sets both fills and picks the circle's colour
// from the gradient.
void UIFloatingResource::SetTime(float, float fillAmount) {
    if (Image* c = timerCircleProgres.Get()) {
        c->SetFillAmount(fillAmount);
        c->SetColor(timerGradient.Evaluate(fillAmount));
    }
    if (Image* b = timerBoxProgres.Get()) b->SetFillAmount(fillAmount);
}

void UIFloatingResource::Show() {
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(panel.Get(), 1.f, Ease::Linear, timerPanel.Get(), 0.f, Ease::Linear, false);
}

void UIFloatingResource::Hide() {
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(panel.Get(), 0.f, Ease::Linear, timerPanel.Get(), 1.f, Ease::Linear, false);
}

void UIFloatingResource::ButtonClick() {
    // Everything the reward needs is taken now: a pooled pickup may be armed again with
    // another item before the video ends.
    Ref<Item> item = stack.Item;
    if (!item) return;
    const int m = multiple;
    const int amount = Amount(stack.Count, m);
    const std::string offerGuid = guid;
    Ref<SceneObject> owner = model;
    Ref<UIFloatingResource> self(this);
    const int clicked = generation;
    std::function<void()> after = onClick;
    Lumbrook::AdsManager::ShowRewarded([item, m, amount, offerGuid, owner, self, clicked, after] {
        const Item* it = item.Get();
        SaveInventoryData::Controller* inventory = screens::Inventory();
        if (!it || !inventory) return;
        // An offer with a guid is reported by that guid, one without by the item's localized name
        // and the multiplier.
        AnalyticsManager::Instance()->RewardVideoEvent(
            offerGuid.empty()
                ? fmt::format("Resource {} X{}", LocalizationManager::Instance()->GetLocalizedString(it->NameLocal), m)
                : "Resource " + offerGuid);
        inventory->GetItem(it->ID, amount);
        if (!offerGuid.empty())
            if (SaveWorldData::Controller* world = WorldRecords::World()) world->AddResourceRV(offerGuid);
        UIFloatingResource* me = self.Get();
        const SceneObject* at = owner.Get();
        // Only the visual reward needs the panel and its owner; the items were granted above
        // either way.
        if (me && at) {
            const Vector3 text = at->GetTransform()->GetPosition() + Vector3(0.f, 1.f, 0.f);
            const Vector3 drops = me->GetTransform()->GetPosition() + Vector3(0.f, 1.5f, 0.f);
            floating_panels::ShowReward(it, amount, text, drops);
        }
        // If the click was made at generation 3 and Init has since raised it to 4, the handler is
        // skipped although the clicked items were paid.
        if (after && me && me->generation == clicked) after();
    });
}
