/*
 * Ends the intro on the registered hero when the animator leaves the state; with no hero
 * registered it just logs an error.
 */
#include "game/characters/PlayerIntro.h"

#include "engine/core/Log.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

void PlayerIntro::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    Player* hero = PlayerManager::Instance()->player();
    if (!hero) {
        engine::Log::Error("PlayerIntro: no hero; the intro cannot end");
        return;
    }
    hero->IntroEnd();
}
