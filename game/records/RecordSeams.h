#pragma once
// The few calls the records make into layers built beside them: analytics, the screen
// framework and the hero. Each is a hook those layers fill when they start; until then the
// defaults do nothing, so the records work on their own (and tests record the calls).
#include <functional>
#include <string>

// The analytics game-event kinds the records send; the numbers are those of the analytics
// layer's AnalyticsGameEventType, so its hook can cast straight across.
enum class RecordGameEvent { QUEST = 4, BRIDGE = 5, ISLAND = 6, TREASURE = 8, TELEPORT = 10 };

struct RecordSeams {
    // AnalyticsManager.GameEvent(type, additionInfo, timeEvent).
    static inline std::function<void(int type, const std::string& additionInfo, bool timeEvent)> gameEvent;
    // UIManager.ShowAlwaysViewUI(resourcePath) of the current scene.
    static inline std::function<void(const std::string& resourcePath)> showAlwaysViewUI;
    // The hero's Player.ConsumeHunger(amount).
    static inline std::function<void(int amount)> consumeHunger;

    static void GameEvent(RecordGameEvent type, const std::string& additionInfo, bool timeEvent) {
        if (gameEvent) gameEvent(static_cast<int>(type), additionInfo, timeEvent);
    }
    static void ShowAlwaysViewUI(const std::string& resourcePath) {
        if (showAlwaysViewUI) showAlwaysViewUI(resourcePath);
    }
    static void ConsumeHunger(int amount) {
        if (consumeHunger) consumeHunger(amount);
    }
    // Back to the defaults (tests).
    static void Reset() {
        gameEvent = nullptr;
        showAlwaysViewUI = nullptr;
        consumeHunger = nullptr;
    }
};
