#include "game/characters/HeroLocator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

engine::Transform* HeroLocator::Transform() {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::SceneObject* hero = engine::World::Current().FindWithTag("Player");
    return hero ? hero->GetTransform() : nullptr;
}

engine::Transform* HeroLocator::ObtainPoint() { return Transform(); }
