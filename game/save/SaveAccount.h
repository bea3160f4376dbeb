#pragma once
// What the start-up road reads and changes in the save records. The records are built on top
// of this layer, so they hand the road these calls when they start (DatabaseManager::SetAccount);
// an empty call reads as nothing stored and changes nothing.
#include <functional>
#include <optional>
#include <string>

// The numbers are those of the account record's SaveDatabase::LoginType.
enum class AccountLoginType : int { NONE = 0, GUEST = 1, GOOGLE = 2, APPLE = 3 };

struct SaveAccount {
    std::function<AccountLoginType()> getLoginType;
    std::function<std::optional<std::string>()> getUserID;
    std::function<void(const std::string&)> setUserID;
    std::function<void(AccountLoginType)> setLoginType;
    std::function<std::string()> getVersion;
    std::function<void(const std::string&)> setVersion;
    std::function<void()> updateDeviceID;
    // The migration's reset of an old save: the hero back in "Intro" with the opening
    // cut-scene, an empty inventory, no build-site deposits, the first FOREST quest and play
    // time 0.
    std::function<void()> resetProgress;
    // The scene of the last saved position, and whether the opening cut-scene has been seen.
    std::function<std::string()> latestSavedScene;
    std::function<bool()> introSeen;
    // The debug key: `count` of every item asset.
    std::function<void(int count)> giveEveryItem;
};
