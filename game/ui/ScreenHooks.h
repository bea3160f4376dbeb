#pragma once
// What the settings, survey and map screens reach in the layers built beside this one (the
// option and account records, the cloud manager, the hero, the platform). The game's set-up
// fills them (ScreenLinks); the defaults keep a screen working with nothing behind it:
// switches on, no user id, not a guest, every account call refused at once.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct ScreenHooks {
    using Action = std::function<void()>;

    // The option record.
    static inline std::function<bool()> getSounds;
    static inline std::function<bool()> getHaptics;
    static inline std::function<void(bool)> setSounds;
    static inline std::function<void(bool)> setHaptics;
    static inline std::function<void(bool)> setSurvey;
    // The account record: the user id (empty when none) and whether the saved login is a guest.
    static inline std::function<std::string()> userId;
    static inline std::function<bool()> isGuest;
    // The cloud manager. Cancels and links are owned by `owner`: not called once it is gone.
    static inline std::function<void(Action onCancel, Action onLink, engine::Component* owner)> linkGoogle;
    static inline std::function<void(Action onCancel, Action onLink, engine::Component* owner)> linkApple;
    static inline std::function<void(Action onCancel, engine::Component* owner)> loginGoogle;
    static inline std::function<void(Action onCancel, engine::Component* owner)> loginApple;
    static inline std::function<void(Action onComplete, Action onFailed)> deleteAccount;
    // The hero's position, none without a hero.
    static inline std::function<std::optional<engine::Vector3>()> heroPosition;
    // The platform.
    static inline std::function<void()> quit;
    static inline std::function<void(const std::string&)> openURL;
    static inline std::function<void(const std::string&)> setClipboard;

    static bool GetSounds() { return !getSounds || getSounds(); }
    static bool GetHaptics() { return !getHaptics || getHaptics(); }
    static std::string UserId() { return userId ? userId() : std::string(); }
    static bool IsGuest() { return isGuest && isGuest(); }
    static std::optional<engine::Vector3> HeroPosition() {
        return heroPosition ? heroPosition() : std::nullopt;
    }

    static void Reset() {
        getSounds = getHaptics = nullptr;
        setSounds = setHaptics = setSurvey = nullptr;
        userId = nullptr;
        isGuest = nullptr;
        linkGoogle = linkApple = nullptr;
        loginGoogle = loginApple = nullptr;
        deleteAccount = nullptr;
        heroPosition = nullptr;
        quit = nullptr;
        openURL = setClipboard = nullptr;
    }
};
