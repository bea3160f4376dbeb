/*
 * Gives the screens their settings, account actions, hero position and platform calls as callbacks
 * stored in ScreenHooks. Options and Account fetch the controller again on every call, and each
 * callback handles a missing one itself. Sign-in, linking and deletion are handed to
 * DatabaseManager together with the screen's own callbacks. Install must run before a screen uses
 * any of these hooks.
 */
#include "game/links/ScreenLinks.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveOptionData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/ScreenHooks.h"

namespace {

// May return null, so the result has to be tested before use and should not be stored across
// calls.
SaveOptionData::Controller* Options() { return SaveManager::Instance()->OptionController(); }
SaveDatabase::Controller* Account() { return SaveManager::Instance()->DatabaseController(); }

}  // namespace

void ScreenLinks::Install() {
    ScreenHooks::getSounds = [] {
        auto* c = Options();
        // With no option record sound counts as on, and haptics below follow the same rule.
        // Writing this as `c && ...` would silence the game whenever the record is absent.
        return !c || c->GetSounds();
    };
    ScreenHooks::getHaptics = [] {
        auto* c = Options();
        return !c || c->GetHaptics();
    };
    ScreenHooks::setSounds = [](bool on) {
        // A change made while there is no option record is dropped, so the getter goes on
        // answering true.
        if (auto* c = Options()) c->SetSounds(on);
    };
    ScreenHooks::setHaptics = [](bool on) {
        if (auto* c = Options()) c->SetHaptics(on);
    };
    ScreenHooks::setSurvey = [](bool answered) {
        if (auto* c = Options()) c->SetSurvey(answered);
    };
    ScreenHooks::userId = [] {
        auto* c = Account();
        // Both the account record and the ID inside it can be absent; either case gives an empty
        // string, so the screen needs no null check.
        return c && c->GetUserID() ? *c->GetUserID() : std::string();
    };
    ScreenHooks::isGuest = [] {
        auto* c = Account();
        // False without an account record, so false alone does not prove that the player is signed
        // in with a provider.
        return c && c->GetLoginType() == SaveDatabase::LoginType::GUEST;
    };
    ScreenHooks::linkGoogle = [](ScreenHooks::Action cancel, ScreenHooks::Action link, engine::Component* owner) {
        // The callbacks are moved on to the manager; this lambda keeps no copy and must not use
        // them after the call.
        DatabaseManager::Instance()->LinkGoogle(std::move(cancel), std::move(link), owner);
    };
    ScreenHooks::linkApple = [](ScreenHooks::Action cancel, ScreenHooks::Action link, engine::Component* owner) {
        DatabaseManager::Instance()->LinkApple(std::move(cancel), std::move(link), owner);
    };
    // Always through the provider's sign-in, even with a saved user id.
    ScreenHooks::loginGoogle = [](ScreenHooks::Action cancel, engine::Component* owner) {
        DatabaseManager::Instance()->LoginGoogle(false, std::move(cancel), owner);
    };
    ScreenHooks::loginApple = [](ScreenHooks::Action cancel, engine::Component* owner) {
        DatabaseManager::Instance()->LoginApple(false, std::move(cancel), owner);
    };
    ScreenHooks::deleteAccount = [](ScreenHooks::Action complete, ScreenHooks::Action failed) {
        DatabaseManager::Instance()->DeleteAccount(std::move(complete), std::move(failed));
    };
    ScreenHooks::heroPosition = []() -> std::optional<engine::Vector3> {
        // InstanceExist is asked first so that Instance is not called when there is no manager.
        // The hero is tested separately, because the manager can exist without one. In both cases
        // nullopt tells the screen that there is no position to show.
        if (!PlayerManager::InstanceExist()) return std::nullopt;
        Player* hero = PlayerManager::Instance()->player();
        if (!hero) return std::nullopt;
        return hero->GetTransform()->GetPosition();
    };
    ScreenHooks::quit = [] { engine::Application::Quit(); };
    ScreenHooks::openURL = [](const std::string& url) { engine::Application::OpenURL(url); };
    ScreenHooks::setClipboard = [](const std::string& text) { engine::Application::SetClipboardText(text); };
}
