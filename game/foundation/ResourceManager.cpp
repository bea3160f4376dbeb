#include "game/foundation/ResourceManager.h"

void ResourceManager::LoadInit() { Instance(); }
