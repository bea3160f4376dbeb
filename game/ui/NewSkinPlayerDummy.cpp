/*
 * Looks a skin up by guid and puts its mesh on the figure's renderer, when both are there.
 */
#include "game/ui/NewSkinPlayerDummy.h"

#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/ResourceManager.h"

void NewSkinPlayerDummy::Init(const std::string& guid) {
    PlayerSkinScriptableObejct* skin = ResourceManager::Instance()->GetPlayerSkin(guid);
    if (!skin) return;
    if (engine::SkinnedMeshRenderer* r = skinMesh.Get()) r->SetSharedMesh(skin->mesh.Get());
}
