#include "game/foundation/ResourceManager.h"

#include "engine/render/Sprite.h"

void ResourceManager::LoadInit() { Instance(); }

engine::Sprite* ResourceManager::GetTrnasparentSprite() {
    return engine::Resources::Load<engine::Sprite>("Sprite/transparent");
}
