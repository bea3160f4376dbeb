/*
 * Swaps the meshes of the preview figure and turns it. Each setter works on its own renderer
 * reference and does nothing when that is empty.
 */
#include "game/ui/PlayerDummy.h"

#include "engine/core/Transform.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/ResourceManager.h"

using namespace engine;

void PlayerDummy::Init() { GetTransform()->SetLocalPosition(Vector3(0.f)); }

// The mesh is handed on as given, null included.
void PlayerDummy::OnChangeDummyEquipment(Mesh* mesh) {
    if (MeshFilter* f = dummyWeapon.Get()) f->SetSharedMesh(mesh);
}

void PlayerDummy::OnChangeDummyChestArmor(Mesh* mesh) {
    if (SkinnedMeshRenderer* r = dummyChestArmor.Get()) r->SetSharedMesh(mesh);
}

void PlayerDummy::ChangeDummySkin(const std::string& guid) {
    PlayerSkinScriptableObejct* skin = ResourceManager::Instance()->GetPlayerSkin(guid);
    if (!skin) return;  // an unknown skin leaves the body it has
    if (SkinnedMeshRenderer* r = dummySkin.Get()) r->SetSharedMesh(skin->mesh.Get());
}

void PlayerDummy::PlayerDummyRotate(const Vector3& deltaPos) {
    Transform* tf = GetTransform();
    // The turn is added to the present rotation, so drags add up: 10 and then 15 turn the figure
    // by 25 degrees.
    tf->SetLocalRotation(tf->GetLocalRotation() * math::AngleAxis(deltaPos.x, math::Up()));
}
