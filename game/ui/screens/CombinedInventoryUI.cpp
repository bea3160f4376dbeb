/*
 * Fills the combined inventory screen from the saved records and answers its taps. Enabling it
 * rebuilds the grid, then the worn items with their stats, then the skin row; the grid and the
 * skin row first hand their old slots back to the object pool and then take new ones. The records
 * are fetched again on each call and may be null, which shows as zeros, empty slots and locked
 * skins. Taps come in as slot pointers or an equipment type and change the detail texts, the
 * hero's skin or the preview model.
 */
#include "game/ui/screens/CombinedInventoryUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/characters/Player.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/ui/screens/EmptySlot.h"
#include "game/ui/screens/InventorySlot.h"
#include "game/ui/screens/ScreenRecords.h"
#include "game/ui/screens/SkinSlot.h"

using namespace engine;
using namespace engine::text;

namespace {
void SetText(const Ref<Text>& t, std::string text) {
    if (Text* x = t.Get()) x->SetText(std::move(text));
}

// Every child of `parent` that carries T or U goes back to the pool.
template <class T, class U = T>
void ReturnChildren(RectTransform* parent) {
    if (!parent) return;
    // The objects are gathered first and handed back afterwards, because pooling or destroying one
    // may change the child list the loop is walking.
    std::vector<SceneObject*> back;
    for (Transform* child : parent->GetTransform()->Children()) {
        SceneObject* o = child->GetSceneObject();
        if (T* s = o->GetComponent<T>()) {
            // Decided at compile time, so a slot type that does not derive from ItemSlot needs no
            // ClearUI.
            if constexpr (std::is_base_of_v<ItemSlot, T>) s->ClearUI();
            back.push_back(o);
        } else if (o->GetComponent<U>()) {
            back.push_back(o);
        }
    }
    // Without a pool the objects are destroyed instead, so old slots do not pile up under the
    // parent.
    ObjectPool* pool = ObjectPool::Instance();
    for (SceneObject* o : back) {
        if (pool) pool->AddPool(o);
        else o->GetWorld().Destroy(o);
    }
}

// Returns nullptr after logging when the pool or the parent is missing, so callers must test the
// result. The message names the pool first: with both missing it says "ObjectPool".
SceneObject* Take(const char* path, RectTransform* parent) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || !parent) {
        Log::Error("CombinedInventoryUI: no {} for '{}'", pool ? "layout parent" : "ObjectPool", path);
        return nullptr;
    }
    return pool->GetPool(path, parent->GetTransform());
}

// The equipped asset of a type, or nullptr when its saved id has none (the record names it).
Equipment* Equipped(PlayerSaveData::Controller* rec, EquipmentType type) {
    return rec ? rec->GetCurrentEquipmentData(type) : nullptr;
}

// A null piece gets the transparent sprite, so the icon of an earlier piece does not stay on
// screen.
void ShowIcon(const Ref<Image>& image, const Equipment* e) {
    if (Image* img = image.Get())
        img->SetSprite(e ? e->Icon : Ref<Sprite>(ResourceManager::Instance()->GetTrnasparentSprite()));
}
}  // namespace

void CombinedInventoryUI::OnEnable() {
    // NONE means no filter here: the whole inventory is listed in its own order.
    UpdateInventoryDisplay(ItemCategoryType::NONE, true, true);
    UpdateUI();
    GenerateSkinLoayout();
}

void CombinedInventoryUI::CleanInventoryDisplay(bool, bool) { ReturnChildren<ItemSlot, EmptySlot>(layoutParent.Get()); }

void CombinedInventoryUI::UpdateInventoryDisplay(ItemCategoryType type, bool collapse, bool immediateColl) {
    // The old slots go back before new ones are taken; otherwise the rebuilt grid would follow the
    // previous one under the same parent.
    CleanInventoryDisplay(collapse, immediateColl);
    SaveInventoryData::Controller* inv = screens::Inventory();
    RectTransform* parent = layoutParent.Get();
    int count = 0;
    // `index` is the entry's place in the inventory list, not in the grid, so a slot still points
    // at its own entry when a filter changes the order.
    auto make = [&](const std::shared_ptr<ItemData>& entry, ItemSlotType slotType, int index) {
        SceneObject* o = Take(kSlotPath, parent);
        InventorySlot* slot = o ? o->GetComponent<InventorySlot>() : nullptr;
        if (!slot) {
            // An object without an InventorySlot goes back to the pool and is not counted, so the
            // fill loop at the end puts an empty slot in for it.
            if (o) ObjectPool::Instance()->AddPool(o);
            return;
        }
        // A pooled slot may still be marked as selected from its last use.
        slot->UnSelectedSlot();
        slot->InitSlot(entry, slotType);
        slot->SetSlotNum(index);
        ++count;
    };
    if (inv) {
        const FBList<ItemData>& list = inv->GetInventoryData();
        for (int i = 0; i < list.Count(); ++i) {
            std::shared_ptr<ItemData> e = list.GetShared(i);
            if (type == ItemCategoryType::NONE || e->GetItemCategoryType() == type) make(e, ItemSlotType::INVENTORY, i);
        }
        // With a filter, the entries that do not match follow as HIDE slots. If entries 1 and 3 of
        // four match, the grid order is 1, 3, 0, 2, and each slot keeps that number.
        if (type != ItemCategoryType::NONE)
            for (int i = 0; i < list.Count(); ++i) {
                std::shared_ptr<ItemData> e = list.GetShared(i);
                if (e->GetItemCategoryType() != type) make(e, ItemSlotType::HIDE, i);
            }
    }
    // Fills up to the default size. With 4 slots made, the loop starts at 4; when the count
    // already reaches the default size, no empty slot is added.
    for (int i = count; i < SaveInventoryData::defaultInventorySize; ++i) Take(kEmptySlotPath, parent);
}

std::string CombinedInventoryUI::LevelText(const Equipment* e) {
    // No piece reads "Lv. 0". A piece of tier 3 reads "Lv. 3" while it has a next tier and "Max"
    // when it has none, whatever its number.
    if (!e) return "Lv. 0";
    return e->NextEquipment ? "Lv. " + IntText(e->Tier) : std::string("Max");
}

void CombinedInventoryUI::UpdateUI() {
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    // A saved id with no asset (an old cloud value) shows like the empty chest.
    Equipment* sword = Equipped(rec, EquipmentType::SWORD);
    Equipment* pickaxe = Equipped(rec, EquipmentType::PICKAXE);
    Equipment* axe = Equipped(rec, EquipmentType::AXE);
    Equipment* chest = Equipped(rec, EquipmentType::CHEST);
    ShowIcon(currentEquipemnt_swordImage, sword);
    ShowIcon(currentEquipemnt_pickaxeImage, pickaxe);
    ShowIcon(currentEquipemnt_axeImage, axe);
    ShowIcon(currentEquipemnt_chestIamge, chest);
    SetText(sword_Lv, LevelText(sword));
    SetText(pickaxe_Lv, LevelText(pickaxe));
    SetText(axe_Lv, LevelText(axe));
    SetText(chest_Lv, LevelText(chest));
    SetText(hp_text, IntText(rec ? rec->GetPlayerMaxHp() : 0));
    SetText(damage_text, IntText(sword ? sword->Damage : 0));
    if (PlayerManager::InstanceExist()) {
        PlayerManager* pm = PlayerManager::Instance();
        // Called without a chest too, with a null mesh, so the receiver has to accept null.
        pm->ChangeDummyPlayerEquipment(EquipmentType::CHEST, chest ? chest->mesh.Get() : nullptr);
        if (rec) pm->ChangeDummySkin(rec->GetPlayerCurrentSkin());
    }
}

void CombinedInventoryUI::CleanSkinLayout() { ReturnChildren<SkinSlot>(skinLayoutParent.Get()); }

void CombinedInventoryUI::GenerateSkinLoayout() {
    // Enabling again must not add a second row of the same skins.
    CleanSkinLayout();
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    RectTransform* parent = skinLayoutParent.Get();
    for (PlayerSkinScriptableObejct* skin : ResourceManager::Instance()->GetplayerSkines()) {
        SceneObject* o = Take(kSkinSlotPath, parent);
        SkinSlot* slot = o ? o->GetComponent<SkinSlot>() : nullptr;
        if (!slot) {
            if (o) ObjectPool::Instance()->AddPool(o);
            continue;
        }
        // Without a player record no skin counts as owned, so the whole row shows as locked.
        const bool owned = rec && rec->CheckOwnedSkin(skin->guid);
        slot->InitSkinSlot(owned ? ItemSlotType::SKIN : ItemSlotType::LOCK, skin->guid);
    }
}

void CombinedInventoryUI::OnSelectSlot(InventorySlot* slot) {
    if (!slot || !slot->item) return;
    Item* item = screens::FindItem(slot->item->ID);
    // An ID that no item has leaves the details of the last selection in place.
    if (!item) return;
    if (Text* t = selectedItemName.Get()) Util::LocalizedString(t, item->NameLocal);
    if (Image* img = selectedItemImage.Get()) img->SetSprite(item->Icon);
    SaveInventoryData::Controller* inv = screens::Inventory();
    // The amount is asked from the inventory by item ID, not read from the tapped slot's entry.
    SetText(selectedItemAmount, Thousands(inv ? inv->GetItemCount(item->ID) : 0));
    if (RectTransform* parent = layoutParent.Get())
        for (Transform* child : parent->GetTransform()->Children())
            if (InventorySlot* s = child->GetSceneObject()->GetComponent<InventorySlot>()) s->UnSelectedSlot();
}

void CombinedInventoryUI::OnSelectSlot(SkinSlot* slot) {
    if (!slot) return;
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    // A skin that is not owned stops here, before the hero, the name text or the analytics are
    // touched.
    if (!rec || !rec->CheckOwnedSkin(slot->skinGuid)) return;
    Log::Info("{} {}", true, slot->skinGuid);
    if (Player* hero = screens::Hero())
        if (PlayerSkin* skin = hero->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true))
            skin->ChangePlayerSkin(slot->skinGuid);
    if (PlayerSkinScriptableObejct* s = ResourceManager::Instance()->GetPlayerSkin(slot->skinGuid))
        SetText(skinNameText, LocalizationManager::Instance()->GetLocalizedString(PlayerSkinScriptableObejct::kNameTable,
                                                                                  s->skinNameKey));
    screens::GameEvent(AnalyticsGameEventType::UI, "Change Skin On UI - " + slot->skinGuid);
    if (RectTransform* parent = skinLayoutParent.Get())
        for (Transform* child : parent->GetTransform()->Children())
            if (SkinSlot* s = child->GetSceneObject()->GetComponent<SkinSlot>()) s->UnSelectedSlot();
}

// `skinLayout` remembers whether the panel is out, and each click flips it. It changes even when
// no panel is bound, so the reported On and Off still alternate.
void CombinedInventoryUI::OnClickSkinBtn() {
    UIDynamicPanel* panel = skinDynamic.Get();
    if (skinLayout) {
        if (panel) panel->Collapse(false);
        skinLayout = false;
        screens::GameEvent(AnalyticsGameEventType::UI, "Click Skin Btn - Off");
    } else {
        if (panel) panel->Expand(false);
        skinLayout = true;
        screens::GameEvent(AnalyticsGameEventType::UI, "Click Skin Btn - On");
    }
}

// Changes only the preview model; the record is read and nothing is equipped. An empty slot leaves
// the preview as it is.
void CombinedInventoryUI::OnClickEquipmentSlot(EquipmentType type) {
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    Equipment* e = Equipped(rec, type);
    if (!e || !PlayerManager::InstanceExist()) return;
    PlayerManager::Instance()->ChangeDummyPlayerEquipment(e->Type, e->mesh.Get());
}
