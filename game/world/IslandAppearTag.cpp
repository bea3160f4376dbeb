/*
 * Stores the piece's local scale and position on the first call alone, so later hiding or scaling
 * cannot replace them.
 */
#include "game/world/IslandAppearTag.h"

#include "engine/core/Transform.h"

void IslandAppearTag::Capture() {
    if (captured) return;
    captured = true;
    defaultScale = GetTransform()->GetLocalScale();
    defaultPosition = GetTransform()->GetLocalPosition();
}
