/*
 * Rebuilds the whole slot grid from the saved inventory whenever the tab or the contents change,
 * instead of patching single slots. UpdateInventoryDisplay is the centre: it returns the old slots
 * to the pool, marks the tab, makes new slots through MakeSlot and finds the selected entry among
 * them. OnSelectSlot records the selection and fills the detail panel. DropItem and OnClickUseBtn
 * act on that recorded entry, check it with SelectedIndex first, and end in another rebuild.
 */
#include "game/ui/screens/InventoryUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/ItemManager.h"
#include "game/characters/ObtainableItem.h"
#include "game/characters/Player.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/InventorySlot.h"
#include "game/ui/screens/InventorySortBtn.h"
#include "game/characters/ItemUse.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;
using namespace engine::text;

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* s = o.Get()) s->SetActive(on);
}
void SetText(const Ref<Text>& t, std::string text) {
    if (Text* x = t.Get()) x->SetText(std::move(text));
}
}  // namespace

void InventoryUI::Awake() {
    if (Slider* s = dropItemCountSlider.Get()) {
        Ref<InventoryUI> self(this);
        // The listener looks the screen up through a Ref at call time, so a slider event after the
        // screen has gone does nothing.
        s->onValueChanged.AddListener([self](float) { if (InventoryUI* u = self.Get()) u->SetSliderText(); });
    }
}

void InventoryUI::OnEnable() { UpdateInventoryDisplay(ItemCategoryType::NONE, true, true); }

// Reads the slots from the layout's children on each call, in child order, because pooled slots
// change with every rebuild and a stored list would go stale.
std::vector<InventorySlot*> InventoryUI::Slots() const {
    std::vector<InventorySlot*> out;
    RectTransform* parent = layoutParent.Get();
    if (!parent) return out;
    for (Transform* child : parent->GetTransform()->Children())
        if (InventorySlot* s = child->GetSceneObject()->GetComponent<InventorySlot>()) out.push_back(s);
    return out;
}

void InventoryUI::CleanInventoryDisplay(bool collapse, bool immediateColl) {
    ObjectPool* pool = ObjectPool::Instance();
    if (RectTransform* parent = layoutParent.Get()) {
        // Collected first and released in a second loop, so that pooling or destroying a slot
        // cannot change the child list while it is being walked.
        std::vector<SceneObject*> back;
        for (Transform* child : parent->GetTransform()->Children()) {
            SceneObject* o = child->GetSceneObject();
            if (ItemSlot* s = o->GetComponent<ItemSlot>()) {
                s->ClearUI();
                back.push_back(o);
            }
        }
        for (SceneObject* o : back) {
            if (pool) pool->AddPool(o);
            else o->GetWorld().Destroy(o);
        }
    }
    // Only the slot reference is dropped. selectedEntry stays, because UpdateInventoryDisplay
    // needs it to find the slot that shows the same entry after the rebuild.
    SelectedItemSlot = Ref<InventorySlot>();
    if (collapse) UnSelectSlot(immediateColl);
}

// Takes a slot from the pool and sets it up for one entry. Returns nullptr, with an error logged,
// when the pool, the parent or the slot component is missing; an object without the component goes
// back to the pool.
InventorySlot* InventoryUI::MakeSlot(const std::shared_ptr<ItemData>& entry, ItemSlotType type, int slotNum) {
    ObjectPool* pool = ObjectPool::Instance();
    RectTransform* parent = layoutParent.Get();
    if (!pool || !parent) {
        Log::Error("InventoryUI: no {} to make slots in", pool ? "layoutParent" : "ObjectPool");
        return nullptr;
    }
    SceneObject* o = pool->GetPool(kSlotPath, parent->GetTransform());
    InventorySlot* slot = o ? o->GetComponent<InventorySlot>() : nullptr;
    if (!slot) {
        if (o) pool->AddPool(o);
        Log::Error("InventoryUI: '{}' has no InventorySlot", kSlotPath);
        return nullptr;
    }
    // A pooled slot may still carry the look of its last use, so the highlight is cleared before
    // the new entry is put in.
    slot->UnSelectedSlot();
    slot->InitSlot(entry, type);
    slot->SetSlotNum(slotNum);
    return slot;
}

void InventoryUI::MarkTabs(ItemCategoryType type) {
    const std::pair<ItemCategoryType, InventorySortBtn*> tabs[] = {
        {ItemCategoryType::NONE, tabButtonAll.Get()},
        {ItemCategoryType::MATERIAL, tabButtonMaterial.Get()},
        {ItemCategoryType::FOOD, tabButtonFood.Get()}};
    for (const auto& [category, tab] : tabs) {
        if (!tab) continue;
        const bool active = category == type;
        if (Image* img = tab->GetSceneObject()->GetComponent<Image>())
            img->SetSprite(active ? activeButtonSprite : deactiveButtonSprite);
        if (Image* line = tab->line.Get()) line->GetSceneObject()->SetActive(active);
    }
}

// Fills the grid in up to three passes: matching entries, then the others as HIDE slots, then
// empty ones up to the default size. Slot numbers of entries are their inventory indexes, not grid
// positions. With four entries and food at 1 and 3, the food tab gives slots 1 and 3, hidden slots
// 0 and 2, then 21 empty ones numbered 4 to 24.
void InventoryUI::UpdateInventoryDisplay(ItemCategoryType type, bool collapse, bool immediateColl) {
    CleanInventoryDisplay(collapse, immediateColl);
    MarkTabs(type);
    currentCategoryType = type;
    SaveInventoryData::Controller* inv = screens::Inventory();
    // Without an inventory record the grid stays empty, though the tab and the current category
    // have already changed.
    if (!inv) return;
    const FBList<ItemData>& list = inv->GetInventoryData();
    int count = 0;
    for (int i = 0; i < list.Count(); ++i) {
        std::shared_ptr<ItemData> entry = list.GetShared(i);
        if (type != ItemCategoryType::NONE && entry->GetItemCategoryType() != type) continue;
        MakeSlot(entry, ItemSlotType::INVENTORY, i);
        ++count;
    }
    if (type != ItemCategoryType::NONE) {
        for (int i = 0; i < list.Count(); ++i) {
            std::shared_ptr<ItemData> entry = list.GetShared(i);
            if (entry->GetItemCategoryType() == type) continue;
            MakeSlot(entry, ItemSlotType::HIDE, i);
            ++count;
        }
    }
    const ItemSlotType emptyType = type == ItemCategoryType::NONE ? ItemSlotType::INVENTORY : ItemSlotType::HIDE;
    // With more entries than the default size the bound is negative and no empty slots are added.
    for (int i = 0; i < SaveInventoryData::defaultInventorySize - count; ++i)
        MakeSlot(std::make_shared<ItemData>(), emptyType, count + i);

    // The selection follows its entry into the new slots.
    if (selectedEntry)
        for (InventorySlot* s : Slots())
            if (s->item == selectedEntry) {
                // Entries are compared by pointer, so two stacks of the same item are not
                // confused.
                SelectedItemSlot = Ref<InventorySlot>(s);
                break;
            }
}

InventorySlot* InventoryUI::FindItemSlot(int id) const {
    for (InventorySlot* s : Slots())
        if (SlotUI* ui = s->slotUI.Get(); ui && ui->itemID == id) return s;
    return nullptr;
}

// Returns the first match in grid order, judged by the item definition's type. Empty slots, whose
// ID is 0, are skipped before the lookup.
InventorySlot* InventoryUI::FindItemSlotAsItemType(ItemCategoryType type) const {
    for (InventorySlot* s : Slots()) {
        if (!s->item || s->item->ID == 0) continue;
        Item* item = screens::FindItem(s->item->ID);
        if (item && item->ItemType == type) return s;
    }
    return nullptr;
}

void InventoryUI::OnSelectSlot(InventorySlot* slot) {
    if (!slot || !slot->item) return;
    Item* item = screens::FindItem(slot->item->ID);
    // An unknown item returns here, before anything is changed, so the earlier selection and its
    // details stay.
    if (!item) return;
    SelectedItemSlot = Ref<InventorySlot>(slot);
    selectedEntry = slot->item;
    // The ID is kept beside the entry so that SelectedIndex can tell when the same entry object
    // has come to hold another item.
    selectedId = slot->item->ID;

    if (Text* t = itemName.Get()) Util::LocalizedString(t, item->NameLocal);
    if (Text* t = itemDescription.Get()) Util::LocalizedString(t, item->DescLocal);
    const int heal = item->GetHealValue(), hunger = item->GetHungerValue();
    SetActive(healParent, heal > 0);
    if (heal > 0) SetText(healText, IntText(heal));
    SetActive(hungerParent, hunger > 0);
    if (hunger > 0) SetText(hungerText, IntText(hunger));
    // Runs after the heal and hunger rows are switched, so the layout is computed from the rows
    // now visible.
    if (RectTransform* r = detailInfoLayout.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    if (Image* img = itemImage.Get()) img->SetSprite(item->Icon);
    SetActive(itemUseBtn, item->ItemType == ItemCategoryType::FOOD);

    // Clears the highlight on all slots, including the tapped one. InventorySlot::OnClickThisSlot
    // calls the base handler after this method returns, so what that handler lights is not wiped
    // here.
    for (InventorySlot* s : Slots()) s->UnSelectedSlot();
    SetActive(itemDropBtn, true);
    if (UIDynamicPanel* p = dynamicPanel.Get()) p->Expand(false);
    CloseDropPanel();
}

// Resets the detail panel only. selectedEntry and selectedId keep their values, so a caller must
// not take a collapsed panel to mean that SelectedEntry() is null.
void InventoryUI::UnSelectSlot(bool immediate) {
    SetActive(itemDropBtn, false);
    SetActive(itemUseBtn, false);
    SetActive(hungerParent, false);
    SetActive(healParent, false);
    if (Image* img = itemImage.Get()) img->SetSprite(ResourceManager::Instance()->GetTrnasparentSprite());
    SetText(itemName, "");
    SetText(itemDescription, "");
    if (UIDynamicPanel* p = dynamicPanel.Get()) p->Collapse(immediate);
    CloseDropPanel();
}

void InventoryUI::InventoryHide() {
    if (UIManager* m = UIManager::Require("InventoryUI.InventoryHide")) m->HideScreen();
}

void InventoryUI::ToggleDropPanel() {
    if (SceneObject* p = dropPanel.Get()) p->SetActive(!p->ActiveSelf());
}

void InventoryUI::CloseDropPanel() {
    if (SceneObject* p = dropPanel.Get(); p && p->ActiveSelf()) p->SetActive(false);
}

void InventoryUI::ActiveDropPanel() { ToggleDropPanel(); }
void InventoryUI::OnClickDropCancleBtn() { ToggleDropPanel(); }

// Toggles the panel, so a second press closes it. The amount starts at the whole stack, and the
// slider is hidden for a single item, where there is nothing to choose.
void InventoryUI::OnClickDropBtn() {
    if (!selectedEntry) return;
    ToggleDropPanel();
    const int count = selectedEntry->Count;
    if (Slider* s = dropItemCountSlider.Get()) {
        s->GetSceneObject()->SetActive(count > 1);
        // The maximum goes first, so the new value is already within range when it is set.
        s->SetMaxValue(static_cast<float>(count));
        s->SetValue(static_cast<float>(count));
    }
    // Written directly as well, so the number is right even if the slider reports no change.
    SetSliderText();
}

// Finds the entry by pointer, then checks its ID. If the entry at index 3 was selected with ID 5
// and now holds ID 7, the result is -1, not 3.
int InventoryUI::SelectedIndex() const {
    SaveInventoryData::Controller* inv = screens::Inventory();
    if (!inv || !selectedEntry) return -1;
    const FBList<ItemData>& list = inv->GetInventoryData();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Get(i) == selectedEntry.get()) return selectedEntry->ID == selectedId ? i : -1;
    return -1;
}

void InventoryUI::DropItem() {
    if (!selectedEntry) return;
    SaveInventoryData::Controller* inv = screens::Inventory();
    const int index = SelectedIndex();
    // The stack can vanish or change while the drop panel is open; the grid is then rebuilt and
    // nothing is deducted.
    if (!inv || index < 0) {
        Log::Error("InventoryUI: the stack chosen to drop (item {}) is no longer in the inventory", selectedId);
        CloseDropPanel();
        UpdateInventoryDisplay(ItemCategoryType::NONE, true, false);
        return;
    }
    const int have = selectedEntry->Count;
    int amount = have;
    if (Slider* s = dropItemCountSlider.Get(); s && have > 1)
        amount = static_cast<int>(std::nearbyint(s->GetValue()));
    // The slider is rounded to a whole number and kept between 1 and the stack size: in a stack of
    // 5, a value of 3 drops 3 and a value of 0 drops 1. Without a slider the whole stack goes.
    amount = std::clamp(amount, 1, have);
    const int id = selectedEntry->ID;

    ObtainableItem* model = nullptr;
    Vector3 forward(0.f);
    // Without a hero no model appears and nothing is thrown, but the amount is still taken from
    // the inventory below.
    if (Player* hero = screens::Hero()) {
        Transform* tf = hero->GetTransform();
        forward = tf->Forward();
        model = ItemManager::Instance()->GenerateItemDrop(id, tf->GetPosition() + forward + Vector3(0.f, 1.5f, 0.f),
                                                          false);
    }
    inv->LossItem_InventoryIndex(index, amount);
    CloseDropPanel();
    UpdateInventoryDisplay(ItemCategoryType::NONE, true, false);
    // A zero forward vector has no direction to normalise, so the push is skipped.
    if (model && math::SqrMagnitude(forward) > 0.f)
        if (Rigidbody* rb = model->GetRigidbody()) rb->AddForce(math::Normalized(forward) * kDropForce);
}

// Uses one item and stays on the current tab. With 3 in the stack the panel remains open on the 2
// left; using the last one collapses it.
void InventoryUI::OnClickUseBtn() {
    if (!selectedEntry) return;
    SaveInventoryData::Controller* inv = screens::Inventory();
    Item* item = screens::FindItem(selectedEntry->ID);
    if (!inv || !item || SelectedIndex() < 0) return;
    ItemUse::OnUse(*item, *inv, screens::Hero(), 1, -1);
    // selectedEntry shares ownership of the entry, so its Count can still be read here even if the
    // use removed it from the inventory.
    UpdateInventoryDisplay(currentCategoryType, selectedEntry->Count <= 0 || SelectedIndex() < 0, false);
}

void InventoryUI::SetSliderText() {
    if (Slider* s = dropItemCountSlider.Get()) SetText(dropItemCountText, FloatText(s->GetValue()));
}

void InventoryUI::OnClickDropCountPlusBtn() {
    // Only the slider is changed here; the number beside it follows through the listener added in
    // Awake.
    if (Slider* s = dropItemCountSlider.Get()) s->SetValue(s->GetValue() + 1.f);
}

void InventoryUI::OnClickDropCountMinusBtn() {
    if (Slider* s = dropItemCountSlider.Get()) s->SetValue(s->GetValue() - 1.f);
}
