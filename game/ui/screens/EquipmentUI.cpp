/*
 * Shows the worn pieces and runs the upgrade card. Tapping a slot selects the worn piece and fills
 * the card with its next tier, that tier's recipe and the two ways to get it. Both upgrade buttons
 * first check through SelectionStillWorn that the card still matches the hero; one then pays from
 * the inventory, the other waits for a video, and both normally end in FinishUpgrade. The shared
 * state is selectedEquipment, which is the piece worn now and not the one to be gained, and one
 * tween that the item popup uses for opening and closing.
 */
#include "game/ui/screens/EquipmentUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;
using namespace engine::text;

namespace {
void SetText(const Ref<Text>& t, std::string text) {
    if (Text* x = t.Get()) x->SetText(std::move(text));
}

void SetShown(Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}

// The worn piece of a type, or nullptr when its saved id names no asset (the record says so).
Equipment* Worn(EquipmentType type) {
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    return rec ? rec->GetCurrentEquipmentData(type) : nullptr;
}

void ShowIcon(const Ref<Image>& image, const Equipment* e) {
    if (Image* img = image.Get())
        img->SetSprite(e ? e->Icon : Ref<Sprite>(ResourceManager::Instance()->GetTrnasparentSprite()));
}

// True while an anvil works on a piece of this type: paying here too would pay twice.
bool UpgradeWaits(EquipmentType type) {
    SaveManager* saves = SaveManager::Instance();
    // Without a world save nothing can be waiting, so the answer is false and the controller is
    // not asked for.
    if (!saves->GetSaveData<SaveWorldData>()) return false;
    SaveWorldData::Controller* world = saves->WorldController();
    return world && world->GetUpgradeWating(type).first;
}

// Puts `next` on the hero (which saves it); without a hero the record alone keeps it, so a
// paid or earned upgrade is never lost.
void Equip(Equipment* next) {
    Player* hero = screens::Hero();
    // A hero without a PlayerAttack is treated like no hero: the record is written directly.
    if (PlayerAttack* attack = hero ? hero->playerattack.Get() : nullptr) {
        attack->GenearteEquipment(next->Type, next->ID);
    } else if (PlayerSaveData::Controller* rec = screens::PlayerRecord()) {
        rec->SavePlayerCurrentEquipment(next->Type, next->ID);
    }
}
}  // namespace

void EquipmentUI::UpgradeIngredients::InitIngredient(int id, int needCount) {
    // Clear may have hidden this row for the previous card.
    SetShown(ingredientButton.Get(), true);
    Item* item = screens::FindItem(id);
    if (!item) Log::Error("EquipmentUI: a recipe names the item ID {}, which no \"Item\" asset has", id);
    // An unknown ID still gets a row, with a transparent icon and its counts, so the player sees
    // that the recipe has this line.
    if (Image* icon = ingredientIcon.Get())
        icon->SetSprite(item ? item->Icon : Ref<Sprite>(ResourceManager::Instance()->GetTrnasparentSprite()));
    SaveInventoryData::Controller* inv = screens::Inventory();
    const int have = inv ? inv->GetItemCount(id) : 0;
    // Having 3 of 5 reads "3/5" with a red outline; 5 of 5 is enough and gets the black one,
    // because only fewer than needed counts as short.
    if (Text* t = ingredientNeedCount.Get()) {
        t->SetText(IntText(have) + "/" + IntText(needCount));
        if (Outline* outline = t->GetSceneObject()->GetComponentInChildren<Outline>(true))
            outline->effectColor = have < needCount ? kShortColor : kEnoughColor;
    }
    Button* b = ingredientButton.Get();
    if (!b) return;
    // Rows are reused from card to card. Without this, a tap would also run the listeners of
    // earlier recipes and open their items.
    b->onClick.RemoveAllListeners();
    Ref<Item> itemRef(item);
    Ref<Button> self(b);
    // The listener outlives this call, so it keeps Refs and looks the screen up again; if the
    // item, the row or the screen is gone, the tap does nothing.
    b->onClick.AddListener([itemRef, self] {
        EquipmentUI* ui = EquipmentUI::Instance();
        Button* row = self.Get();
        if (!ui || !row || !itemRef) return;
        // The popup's lift above the row scales with the screen height: 180 at a height of 2688,
        // 90 at 1344.
        const float raise = static_cast<float>(Screen::Height()) / 2688.f * 180.f;
        ui->ShowItemInfo(itemRef.Get(), row->GetTransform()->GetPosition() + Vector3(0.f, raise, 0.f));
    });
}

// Only hides the row; its texts and listener stay until InitIngredient sets them again.
void EquipmentUI::UpgradeIngredients::Clear() { SetShown(ingredientButton.Get(), false); }

void EquipmentUI::OnEnable() {
    // The card starts closed, since no slot has been tapped since this enable.
    if (UIDynamicPanel* d = dynamic.Get()) d->Collapse(true);
    // OnEnable can run many times, but the popup must get its closing listener only once.
    if (Button* popup = infoItemPopup.Get(); popup && !listenerAdded) {
        Ref<EquipmentUI> self(this);
        popup->onClick.AddListener([self] {
            if (EquipmentUI* ui = self.Get()) ui->CloseItemInfo();
        });
        listenerAdded = true;
    }
    UpdateUI();
    if (PlayerManager::InstanceExist())
        if (PlayerDummy* dummy = PlayerManager::Instance()->currentDummy()) dummy->Init();
}

// A tween still running would go on working on the popup after the screen is gone.
void EquipmentUI::OnDestroy() { infoItemTween.Kill(); }

void EquipmentUI::UpdateUI() {
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    // An id from an old cloud value names no asset: that slot shows like the empty chest.
    Equipment* sword = Worn(EquipmentType::SWORD);
    Equipment* axe = Worn(EquipmentType::AXE);
    Equipment* pickaxe = Worn(EquipmentType::PICKAXE);
    Equipment* chest = Worn(EquipmentType::CHEST);
    ShowIcon(currentEquipemnt_swordImage, sword);
    ShowIcon(currentEquipemnt_axeImage, axe);
    ShowIcon(currentEquipemnt_pickaxeImage, pickaxe);
    ShowIcon(currentEquipemnt_chestIamge, chest);
    SetText(sword_Lv, CombinedInventoryUI::LevelText(sword));
    SetText(axe_Lv, CombinedInventoryUI::LevelText(axe));
    SetText(pickaxe_Lv, CombinedInventoryUI::LevelText(pickaxe));
    SetText(chest_Lv, CombinedInventoryUI::LevelText(chest));
    SetText(stat_sword, IntText(sword ? sword->Tier : 0));
    SetText(stat_axe, IntText(axe ? axe->Tier : 0));
    SetText(stat_pickaxe, IntText(pickaxe ? pickaxe->Tier : 0));
    SetText(stat_hunger, IntText(rec ? rec->GetPlayerMaxHunger() : 0));
    SetText(stat_hp, IntText(rec ? rec->GetPlayerMaxHp() : 0));
    // As on the combined screen, the preview gets a null mesh when no chest is worn.
    if (PlayerManager::InstanceExist())
        PlayerManager::Instance()->ChangeDummyPlayerEquipment(EquipmentType::CHEST, chest ? chest->mesh.Get() : nullptr);
}

// Turns the button's text into the enum value; an unknown name is logged and the card stays as it
// was.
void EquipmentUI::OnClickEquipmentSlotNamed(const std::string& type) {
    std::optional<EquipmentType> t = EnumFromName<EquipmentType>(type);
    if (!t) {
        Log::Error("EquipmentUI: a slot button names the equipment type \"{}\", which does not exist", type);
        return;
    }
    OnClickEquipmentSlot(*t);
}

void EquipmentUI::OnClickEquipmentSlot(EquipmentType type) {
    Equipment* worn = Worn(type);
    Equipment* next = worn ? worn->NextEquipment.Get() : nullptr;
    if (!next) return;  // the top tier, or a piece no asset has
    if (Button* popup = infoItemPopup.Get()) {
        // The popup belongs to an ingredient of the previous card, so it is hidden at once, after
        // stopping a tween that may still be scaling it.
        infoItemTween.Kill();
        SetShown(popup, false);
    }
    // Keeps the worn piece, not `next`: SelectionStillWorn compares it with the record, and
    // UpgradeSelectedWeapon takes its next tier.
    selectedEquipment = Ref<Equipment>(worn);
    if (Image* img = NextUpgradeEquipment_Image.Get()) img->SetSprite(next->Icon);
    if (Text* t = NextUpgradeEquipment_Name.Get()) Util::LocalizedString(t, next->NameLocal);
    if (Text* t = NextUpgradeEquipment_Description.Get()) Util::LocalizedString(t, next->DescLocal);
    // The rows are hidden first because recipes differ in length: after a recipe of four lines,
    // one of two would otherwise leave two old rows showing.
    ClearIngredientSlots();
    for (size_t k = 0; k < next->Recipe.size(); ++k) {
        const ItemStack& line = next->Recipe[k];
        // With three rows and a recipe of four lines, the first three are shown and k = 3 logs
        // once and leaves the loop. Payment still uses the whole recipe.
        if (k >= NextUpgradeEquipment_Ingredients.size()) {
            Log::Error("EquipmentUI: the card has {} ingredient rows; the recipe of equipment {} has {} lines",
                       NextUpgradeEquipment_Ingredients.size(), next->ID, next->Recipe.size());
            break;
        }
        const Item* item = line.Item.Get();
        // A line whose item is missing is passed on as ID 0, which InitIngredient then looks up
        // like any other.
        NextUpgradeEquipment_Ingredients[k].InitIngredient(item ? item->ID : 0, line.Count);
    }
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    const int level = rec ? rec->GetPlayerLevel() : 0;
    // The button is live only when the record allows the upgrade and no anvil holds one of this
    // type. OnClickUpgradeBtn checks again, since both can change while the card is open.
    if (Button* b = upgradeBtn.Get())
        b->SetInteractable(rec && rec->CheckPossibleUpgradeNextEquipment(type) && !UpgradeWaits(type));
    Log::Info("{} / {}", level, next->RV_RequireLVL);
    // The video is offered from the required level on: with a requirement of 5, level 5 shows the
    // button and level 4 hides it. No record counts as level 0.
    SetShown(RvButton.Get(), level >= next->RV_RequireLVL);
    if (PlayerManager::InstanceExist()) PlayerManager::Instance()->ChangeDummyPlayerEquipment(type, worn->mesh.Get());
    if (UIDynamicPanel* d = dynamic.Get()) d->Expand(false);
}

bool EquipmentUI::SelectionStillWorn() {
    // On true, the selection is non-null and is the worn piece, so both click handlers use it
    // without testing it again.
    Equipment* selected = selectedEquipment.Get();
    if (!selected) {
        Log::Error("EquipmentUI: no equipment is selected; nothing is upgraded");
        return false;
    }
    const EquipmentType type = selected->Type;
    Equipment* worn = Worn(type);
    if (worn != selected) {
        // An anvil or a pick-up changed the piece while the card was open: show the card of
        // what is worn now, and let the player press again.
        Log::Warning("EquipmentUI: the card showed equipment {}, the hero wears {}; the card is shown again",
                     selected->ID, worn ? worn->ID : 0);
        if (worn && worn->NextEquipment) {
            // Selects the piece worn now and fills its card.
            OnClickEquipmentSlot(type);
        } else {
            // A piece at the top tier, or none at all, has no card to show, so the selection is
            // updated by hand and the card closes.
            selectedEquipment = Ref<Equipment>(worn);
            if (UIDynamicPanel* d = dynamic.Get()) d->Collapse(false);
        }
        UpdateUI();
        return false;
    }
    if (UpgradeWaits(type)) {
        Log::Warning("EquipmentUI: an upgrade of this type is waiting at its station; nothing is upgraded here");
        if (Button* b = upgradeBtn.Get()) b->SetInteractable(false);
        return false;
    }
    return true;
}

void EquipmentUI::OnClickUpgradeBtn() {
    if (!SelectionStillWorn()) return;
    Equipment* selected = selectedEquipment.Get();
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    SaveInventoryData::Controller* inv = screens::Inventory();
    // The button's state may be older than the inventory, so the record is asked once more before
    // anything is taken.
    if (!rec || !inv || !rec->CheckPossibleUpgradeNextEquipment(selected->Type)) {
        Log::Error("업그레이드 실패");
        return;
    }
    Equipment* next = selected->NextEquipment.Get();
    // Lines naming one item are paid as their sum, all or nothing.
    if (!inv->LossItems(next->Recipe)) {
        Log::Error("업그레이드 실패");
        return;
    }
    ClearIngredientSlots();
    // Reached only after the items have been paid, so from here on the upgrade has to be given.
    FinishUpgrade(next);
}

void EquipmentUI::OnClickRV() {
    if (!SelectionStillWorn()) return;
    Equipment* selected = selectedEquipment.Get();
    Equipment* next = selected->NextEquipment.Get();
    // SelectionStillWorn does not promise a next tier, so that is tested before a video is
    // started.
    if (!next) {
        Log::Error("EquipmentUI: equipment {} has no next tier; no video is offered", selected->ID);
        return;
    }
    // The pieces are fixed at the click, because selectedEquipment may point at another slot by
    // the time the video ends.
    Ref<EquipmentUI> self(this);
    Ref<Equipment> from(selected), to(next);
    Lumbrook::AdsManager::ShowRewarded([self, from, to] {
        Equipment* nextTier = to.Get();
        Equipment* wornTier = from.Get();
        if (!nextTier || !wornTier) return;
        // The watched video is reported before the check below, so it is counted even if the
        // upgrade is then refused.
        AnalyticsManager::Instance()->RewardVideoEvent(Composite("Equipment {0}", {int64_t(nextTier->ID)}));
        // The reward is for the tier above what was worn at the click, and only once.
        if (Worn(nextTier->Type) != wornTier) {
            Log::Warning("EquipmentUI: the hero no longer wears equipment {}; the video's upgrade is not given",
                         wornTier->ID);
            return;
        }
        EquipmentUI* ui = self.Get();
        // FinishUpgrade works on the selected piece, so it is used only if that is still the one
        // the video was for. With the screen gone or another slot's card open, the piece is just
        // equipped and that card is left alone.
        if (ui && ui->selectedEquipment.Get() == wornTier) ui->FinishUpgrade(nextTier);
        else Equip(nextTier);
    });
}

// The order matters: UpgradeSelectedWeapon reads the next tier of the old selection, so moving the
// selection to `next` first would equip the tier after it. From tier 2, `next` is tier 3;
// selecting it early would lead on to that piece's own next tier.
void EquipmentUI::FinishUpgrade(Equipment* next) {
    UpgradeSelectedWeapon();
    UpdateUI();
    selectedEquipment = Ref<Equipment>(next);
    // At the top tier there is nothing more to offer and the card closes; otherwise the tap on the
    // slot is repeated to fill the card with the following tier.
    if (!next->NextEquipment) {
        if (UIDynamicPanel* d = dynamic.Get()) d->Collapse(false);
    } else {
        OnClickEquipmentSlot(next->Type);
    }
}

void EquipmentUI::UpgradeSelectedWeapon() {
    Equipment* selected = selectedEquipment.Get();
    Equipment* next = selected ? selected->NextEquipment.Get() : nullptr;
    if (!next) {
        Log::Error("EquipmentUI: no next tier to equip");
        return;
    }
    // Equipped before the observers are called, so they find the new piece when they look.
    Equip(next);
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::EQUIPMENT, IntText(next->ID), true);
    if (PlayerManager::InstanceExist()) PlayerManager::Instance()->ChangeDummyPlayerEquipment(next->Type, next->mesh.Get());
    GameObserver::Instance()->Call(GameObserverType::Player::ON_PLAYER_EQUIPMENT_CHANGE);
}

void EquipmentUI::ClearIngredientSlots() {
    for (UpgradeIngredients& row : NextUpgradeEquipment_Ingredients) row.Clear();
}

void EquipmentUI::ShowItemInfo(Item* item, Vector3 pos) {
    Button* popup = infoItemPopup.Get();
    if (!popup || !item) return;
    // A closing tween must be stopped before the popup is shown, or its completion would hide it
    // again.
    infoItemTween.Kill();
    SetShown(popup, true);
    Transform* tf = popup->GetTransform();
    tf->SetPosition(pos);
    // Starts from zero so that the tween below grows the popup to full size.
    tf->SetLocalScale(Vector3(0.f));
    if (Text* t = infoItemPopupName.Get()) Util::LocalizedString(t, item->NameLocal);
    if (Image* icon = infoItemPopupIcon.Get()) icon->SetSprite(item->Icon);
    infoItemTween = Tweens::Scale(tf, 1.f, 0.5f).SetEase(Ease::OutBack);
    // The new name can change the popup's size, so the layout is rebuilt at once.
    if (RectTransform* rect = popup->GetSceneObject()->GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void EquipmentUI::CloseItemInfo() {
    Button* popup = infoItemPopup.Get();
    if (!popup) return;
    infoItemTween.Kill();
    Ref<Button> popupRef(popup);
    // The popup is switched off only when it has shrunk to zero, so the animation stays visible.
    // The callback holds a Ref because the popup may be gone by then.
    infoItemTween = Tweens::Scale(popup->GetTransform(), 0.f, 0.5f).SetEase(Ease::InBack).OnComplete([popupRef] {
        if (Button* p = popupRef.Get()) p->GetSceneObject()->SetActive(false);
    });
}
