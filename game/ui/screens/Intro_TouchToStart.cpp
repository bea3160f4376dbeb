/*
 * Handles the tap in a fixed order: blocker, analytics event, hero's intro, and last the
 * destruction of its own scene object, which the earlier steps must precede.
 */
#include "game/ui/screens/Intro_TouchToStart.h"

#include "engine/core/SceneObject.h"
#include "game/characters/Player.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/ScreenRecords.h"

void Intro_TouchToStart::Touch() {
    if (UIManager* m = UIManager::Require("Intro_TouchToStart.Touch")) m->ShowScreen("UI/TouchPreventionPanel");
    screens::GameEvent(AnalyticsGameEventType::UI, "Intro_TouchToStart");
    if (Player* hero = screens::Hero()) hero->IntroStart();
    GetWorld().Destroy(GetSceneObject());
}
