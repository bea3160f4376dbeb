/*
 * Puts a skin's mesh on the hero, records it as current and passes the same guid to the preview
 * dummy. Awake sends the recorded skin, or the default one without a record, through
 * ChangePlayerSkin, the same path as later changes.
 */
#include "game/characters/PlayerSkin.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/ResourceManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/ui/NewSkinUIBase.h"

using namespace engine;

namespace {
// Gives nullptr when the player's save data is absent, so callers must check.
PlayerSaveData::Controller* Record() {
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}
}  // namespace

void PlayerSkin::Awake() {
    PlayerSaveData::Controller* rec = Record();
    ChangePlayerSkin(rec ? rec->GetPlayerCurrentSkin() : std::string(PlayerSaveData::kDefaultSkin));
}

void PlayerSkin::ChangePlayerSkin(const std::string& guid) {
    ResourceManager* resources = ResourceManager::Instance();
    PlayerSkinScriptableObejct* skin = resources->GetPlayerSkin(guid);
    if (!skin) {
        Log::Error("PlayerSkin: no skin has the guid '{}'; the default skin is shown", guid);
        // The default may be missing too; the mesh is then set to null. The record is not touched,
        // so an unknown guid stored there is tried again at the next Awake.
        PlayerSkinScriptableObejct* fallback = resources->GetPlayerSkin(PlayerSaveData::kDefaultSkin);
        if (SkinnedMeshRenderer* r = playerSkin.Get()) r->SetSharedMesh(fallback ? fallback->mesh.Get() : nullptr);
        if (PlayerManager::InstanceExist()) PlayerManager::Instance()->ChangeDummySkin(PlayerSaveData::kDefaultSkin);
        return;
    }
    if (SkinnedMeshRenderer* r = playerSkin.Get()) r->SetSharedMesh(skin->mesh.Get());
    if (PlayerSaveData::Controller* rec = Record()) rec->ChangePlayerSkin(guid);
    if (PlayerManager::InstanceExist()) PlayerManager::Instance()->ChangeDummySkin(guid);
}

void PlayerSkin::Update() {
    const Input& in = Input::Get();
    // Shift+B is the summon altars' debug key.
    if (!in.GetKeyDown(KeyCode::B) || in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift)) return;
    PlayerSaveData::Controller* rec = Record();
    if (!rec) return;
    for (PlayerSkinScriptableObejct* skin : ResourceManager::Instance()->GetplayerSkines()) {
        if (rec->CheckOwnedSkin(skin->guid)) continue;
        // One skin per press: the change saves it as owned, so the next press moves on to the
        // following one.
        ChangePlayerSkin(skin->guid);
        NewSkinUIBase::Open(rec->GetPlayerCurrentSkin());
        return;
    }
}
