/*
 * Hiding destroys the object immediately rather than deactivating it, so it cannot be shown again.
 */
#include "game/ui/screens/TouchPreventionUI.h"

#include "engine/core/World.h"

void TouchPreventionUIBase::Hide() { GetWorld().DestroyImmediate(GetSceneObject()); }
