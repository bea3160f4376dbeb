#include "game/ui/PlayerDummy.h"

#include "engine/core/Transform.h"

using namespace engine;

void PlayerDummy::Init() { GetTransform()->SetLocalPosition(Vector3(0.f)); }

void PlayerDummy::OnChangeDummyEquipment(Mesh* mesh) {
    if (MeshFilter* f = dummyWeapon.Get()) f->SetSharedMesh(mesh);
}

void PlayerDummy::OnChangeDummyChestArmor(Mesh* mesh) {
    if (SkinnedMeshRenderer* r = dummyChestArmor.Get()) r->SetSharedMesh(mesh);
}

void PlayerDummy::ChangeDummySkin(const std::string&) {}

void PlayerDummy::PlayerDummyRotate(const Vector3& deltaPos) {
    Transform* tf = GetTransform();
    tf->SetLocalRotation(tf->GetLocalRotation() * math::AngleAxis(deltaPos.x, math::Up()));
}
