/*
 * Sets one animator flag at the start, named from the number: idleNum 1 sets "Idle 1".
 */
#include "game/characters/Tentacle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void Tentacle::Start() {
    animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.Get();
    if (!a) {
        engine::Log::Error("Tentacle \"{}\": no Animator on the object; no idle pose", GetSceneObject()->GetName());
        return;
    }
    a->SetBool("Idle " + std::to_string(idleNum), true);
}
