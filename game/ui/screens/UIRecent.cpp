/*
 * Fills a fixed row of slots from the inventory's recent ids. Show builds it once and subscribes,
 * and each inventory change then runs Rebuild, which redraws only the slots whose item or count
 * moved.
 */
#include "game/ui/screens/UIRecent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/characters/Item.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/Util.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;

void UIRecent::Show() {
    Rebuild();
    GameObserverStatic::SetListener(this, GameObserverType::Inventory::ON_CHANGE_INVENTORY, [this] { Rebuild(); });
}

void UIRecent::Rebuild() {
    SaveInventoryData::Controller* inv = screens::Inventory();
    const std::vector<int> ids = inv ? inv->GetRecentItems() : std::vector<int>();
    for (size_t i = 0; i < recentItems.size(); ++i) {
        RecentItem& slot = recentItems[i];
        SceneObject* o = slot.Object.Get();
        if (!o) continue;
        // Slots past the end of the ids, and ids with no asset, come out null and are switched
        // off.
        Item* item = i < ids.size() ? screens::FindItem(ids[i]) : nullptr;
        // Read before SetActive; afterwards a slot that was just switched on would look unchanged
        // to the skip below.
        const bool wasActive = o->ActiveSelf();
        o->SetActive(item != nullptr);
        if (!item) {
            slot.shown = false;
            continue;
        }
        const int count = inv->GetItemCount(ids[i]);
        if (slot.shown && wasActive && slot.shownId == item->ID && slot.shownCount == count) continue;
        if (Image* icon = slot.Icon.Get()) icon->SetSprite(item->Icon);
        if (Text* t = slot.Text.Get()) t->SetText(Util::GetKMBNumber(count));
        if (RectTransform* r = o->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
        slot.shown = true;
        slot.shownId = item->ID;
        slot.shownCount = count;
    }
    // The first slot shakes on each rebuild, changed or not, unless its last shake still plays, so
    // quick pick-ups don't pile up tweens.
    if (!recentItems.empty()) {
        RecentItem& first = recentItems[0];
        if (SceneObject* o = first.Object.Get(); o && !first.tween.IsPlaying())
            first.tween = Tweens::ShakeScale(o->GetTransform(), 0.15f, 0.3f, 3, 90.f, true);
    }
    if (Image* panel = panelImage.Get()) panel->SetEnabled(!ids.empty());
    // The strip is laid out last, once its slots have their new sizes.
    if (RectTransform* r = GetSceneObject()->GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}
