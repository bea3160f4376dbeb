/*
 * Fills a skin slot from its guid and handles its tap. InitSkinSlot stores the guid, which the
 * later click uses for the preview, the ownership check and the selection. The cover first follows
 * the skin saved as current, and afterwards the taps.
 */
#include "game/ui/screens/SkinSlot.h"

#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;

void SkinSlot::InitSkinSlot(ItemSlotType type, const std::string& guid) {
    skinGuid = guid;
    if (SlotUI* ui = slotUI.Get()) {
        Ref<SkinSlot> self(this);
        ui->InitSlot(type, [self] { if (SkinSlot* s = self.Get()) s->OnClickSkinSlot(); }, guid);
    }
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    // Without a player record no slot starts out covered.
    ShowCover(rec && rec->GetPlayerCurrentSkin() == guid);
    if (PlayerSkinScriptableObejct* skin = ResourceManager::Instance()->GetPlayerSkin(guid)) {
        if (Text* t = skinNameText.Get())
            t->SetText(LocalizationManager::Instance()->GetLocalizedString(PlayerSkinScriptableObejct::kNameTable,
                                                                          skin->skinNameKey));
        if (Image* img = skinImage.Get()) img->SetSprite(skin->skinIcon);
    }
}

void SkinSlot::OnClickSkinSlot() {
    // The preview changes before ownership is checked, so a skin the player lacks can still be
    // looked at. Such a tap ends at the check below, with no selection and no cover.
    if (PlayerManager::InstanceExist())
        if (PlayerDummy* d = PlayerManager::Instance()->currentDummy()) d->ChangeDummySkin(skinGuid);
    PlayerSaveData::Controller* rec = screens::PlayerRecord();
    if (!rec || !rec->CheckOwnedSkin(skinGuid)) return;
    if (CombinedInventoryUI* combined = CombinedInventoryUI::Instance()) combined->OnSelectSlot(this);
    ItemSlot::OnClickSkinSlot();
}
