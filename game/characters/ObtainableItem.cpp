/*
 * Dresses a pooled model as a given item and, for a pick-up, flies it into the hero. InitAttract
 * and InitDummy share SetLook; only InitAttract goes on to schedule Attract, which jumps, shrinks,
 * plays the feedback and gives the object back.
 */
#include "game/characters/ObtainableItem.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/HeroLocator.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/Util.h"

using namespace engine;

void ObtainableItem::Awake() {
    if (auto* r = GetSceneObject()->GetComponentInChildren<Rigidbody>(true)) rigid = Ref<Rigidbody>(r);
    GetTransform()->SetLocalScale(Vector3(1.f));
}

// An unknown id empties the item but leaves the mesh, materials and outline of the previous use.
void ObtainableItem::SetLook(int id) {
    Item* found = CharacterResources::GetItem(id);
    item = Ref<::Item>(found);
    if (!found) return;
    Mesh* mesh = found->Mesh.Get();
    if (MeshFilter* f = meshFilter.Get()) f->SetSharedMesh(mesh);
    // A mesh that carries only its bounds keeps the template's collider shape.
    if (MeshCollider* c = meshCollider.Get(); c && mesh && !mesh->triangles.empty()) c->SetMesh(mesh->vertices, mesh->triangles);
    MeshRenderer* r = meshRenderer.Get();
    std::vector<Material*> mats;
    // An item without materials of its own gets the default ones and has its outline switched on;
    // an item with its own has it switched off.
    const auto& source = found->Materials.empty() ? defaultMats : found->Materials;
    for (const auto& m : source)
        if (m) mats.push_back(m.Get());
    if (r) r->SetSharedMaterials(mats);
    if (Outlinable* o = outlinable.Get()) o->SetEnabled(found->Materials.empty());
}

void ObtainableItem::InitAttract(int id) {
    SetLook(id);
    // Stops a delay left from an earlier call, so one model does not start two flights.
    attractDelay.Kill();
    // A delay on the item's own object: it dies with it, and a model handed back to the pool
    // before it ran does not fly. An empty sequence of that length is one tween, not two.
    Ref<ObtainableItem> self(this);
    attractDelay = Tweens::NewSequence()
                       .AppendInterval(Random::Range(0.3f, 0.5f))
                       .OnComplete([self] {
                           ObtainableItem* me = self.Get();
                           if (me && me->GetSceneObject()->ActiveInHierarchy()) me->Attract();
                       })
                       .SetTarget(Ref<Object>(GetSceneObject()));
}

void ObtainableItem::InitDummy(int id) { SetLook(id); }

void ObtainableItem::Attract() {
    Transform* tf = GetTransform();
    Ref<SceneObject> self(GetSceneObject());
    Util::DoJumpLive(tf, HeroLocator::ObtainPoint(), 2.f, 0.5f).OnComplete([self] {
        SceneObject* o = self.Get();
        // The object may be gone by the time the jump ends; then there is nothing to return.
        if (!o) return;
        if (SoundManager* s = SoundManager::Instance()) s->PlaySFX("Item Pickup", 1.f, 1.f);
        HapticManager::Instance()->Haptic(services::HapticType::LIGHT_IMPACT);
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->AddPool(o);
        else
            o->SetActive(false);
    });
    // Waits 0.25 s and shrinks for 0.25 s, so the model reaches zero size at 0.5 s, as the jump
    // ends.
    Tweens::Scale(tf, 0.f, 0.25f).SetDelay(0.25f);
}
