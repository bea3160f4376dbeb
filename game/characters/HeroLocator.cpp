/*
 * Looks up the hero afresh on each call through PlayerManager and returns one of his transforms,
 * or nullptr when there is no manager or no player.
 */
#include "game/characters/HeroLocator.h"

#include "engine/core/SceneObject.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

namespace {
// InstanceExist is asked first, so Instance is called only when a manager is already there.
Player* Hero() { return PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr; }
}  // namespace

engine::Transform* HeroLocator::Transform() {
    Player* hero = Hero();
    return hero ? hero->GetTransform() : nullptr;
}

engine::Transform* HeroLocator::ObtainPoint() {
    Player* hero = Hero();
    if (!hero) return nullptr;
    // A hero with no obtain point set still gives a target: his own transform.
    if (engine::Transform* t = hero->playerObtainTrans.Get()) return t;
    return hero->GetTransform();
}
