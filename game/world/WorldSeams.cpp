#include "game/world/WorldSeams.h"

#include "engine/core/Transform.h"
#include "game/characters/HeroLocator.h"

engine::Transform* WorldSeams::HeroTransform() { return heroTransform ? heroTransform() : HeroLocator::Transform(); }

void WorldSeams::Warp(const engine::Vector3& position) {
    if (warp) {
        warp(position);
        return;
    }
    // Without a movement layer the hero is simply put there.
    if (engine::Transform* hero = HeroTransform()) hero->SetPosition(position);
}
