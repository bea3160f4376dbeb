#pragma once
// The few calls the screens make into the save records, analytics and the hero. Those
// live in layers built beside this one, so each is a hook here that they fill in when they
// start; until then the defaults keep the screens working (nothing applied, survey not
// answered, nothing sent, no hero to revive).
#include <functional>
#include <string>

struct UIHooks {
    // The player record: whether the hunger / stamina systems are switched on.
    static inline std::function<bool()> hungerSystemApplied;
    static inline std::function<bool()> staminaSystemApplied;
    // The option record: whether the survey has been answered, and the start-of-game set-up.
    static inline std::function<bool()> surveyAnswered;
    static inline std::function<void()> initSettingOnStartGame;
    // The game's analytics call for a UI event: (tag, with the stage parameter).
    static inline std::function<void(const std::string& tag, bool withStage)> uiGameEvent;
    // The hero's revive, run when the death pop-up's countdown is over.
    static inline std::function<void()> reviveHero;

    static bool HungerSystemApplied() { return hungerSystemApplied && hungerSystemApplied(); }
    static bool StaminaSystemApplied() { return staminaSystemApplied && staminaSystemApplied(); }
    static bool SurveyAnswered() { return surveyAnswered && surveyAnswered(); }
    static void InitSettingOnStartGame() {
        if (initSettingOnStartGame) initSettingOnStartGame();
    }
    static void UiGameEvent(const std::string& tag, bool withStage) {
        if (uiGameEvent) uiGameEvent(tag, withStage);
    }
    // False when nobody has taken the revive yet.
    static bool ReviveHero() {
        if (!reviveHero) return false;
        reviveHero();
        return true;
    }
    // Back to the defaults (tests).
    static void Reset() {
        hungerSystemApplied = nullptr;
        staminaSystemApplied = nullptr;
        surveyAnswered = nullptr;
        initSettingOnStartGame = nullptr;
        uiGameEvent = nullptr;
        reviveHero = nullptr;
    }
};
