/*
 * Fires the animator's trigger on the first contact with an object tagged "Player"; a stored key
 * makes later contacts return early.
 */
#include "game/characters/TentacleDeco.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "services/store/ILocalStore.h"

void TentacleDeco::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetSceneObject()->GetTag() != "Player") return;
    services::ILocalStore& store = services::LocalStore();
    if (store.HasKey(kStoreKey)) return;
    // Written before the animator is looked at, so the key is set whether or not there is one.
    store.SetBool(kStoreKey, true);
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("Show");
    else
        engine::Log::Error("TentacleDeco \"{}\": no animator; it does not show", GetSceneObject()->GetName());
}
