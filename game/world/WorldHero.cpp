/*
 * Looks the hero up by tag in the current world on each call and caches nothing.
 */
#include "game/world/WorldHero.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

engine::Transform* WorldHero::GetTransform() {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::SceneObject* hero = engine::World::Current().FindWithTag("Player");
    return hero ? hero->GetTransform() : nullptr;
}
