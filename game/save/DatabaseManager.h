#pragma once
// The cloud manager's write path: every save write goes through SendRawJson, to a child of
// the signed-in user's node ("User" / user id / path), and a claim of "DeviceID" starts the
// one-device watch.
//
// A write that fails (or is cancelled, or finds no database yet) is kept, the latest text per
// path, and sent again every 5 s of real time while the manager is active and a user id is
// set, until one attempt succeeds or a newer write to the same path has succeeded. Entries of
// the world's GUID lists are written once each, so a lost write would lose the bridge or the
// tree for good.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/Singleton.h"
#include "services/cloud/CloudApp.h"

class DatabaseManager : public SingletonStatic<DatabaseManager> {
public:
    static constexpr const char* USER_KEY = "User";
    static constexpr const char* ANOTHER_DEVICE_SCREEN = "UI/Another Device";
    static constexpr float RETRY_INTERVAL = 5.f;

    // Cloud writes allowed. True at creation; turned false by DeviceCheck, by account
    // deletion and by a sign-in during play that waits for the restart.
    bool active = true;

    void SetActive(bool value) { active = value; }
    bool GetActive() const { return active; }

    // Set by the start-up road once the cloud SDK is available.
    void SetCloudDatabase(services::CloudDatabase database) {
        cloudDatabase = std::move(database);
        userRef.reset();
    }
    const std::optional<services::CloudDatabase>& GetCloudDatabase() const { return cloudDatabase; }

    // Where the signed-in user's id comes from (the account record's controller); an empty
    // text means none is set. Process-wide, so every manager made in this run uses it.
    static void SetUserIdSource(std::function<std::string()> source);
    // How "UI/Another Device" is shown (the screen manager of the current scene, when one
    // exists). Process-wide.
    static void SetScreenShower(std::function<void(const std::string& path)> shower);

    // Writes json as raw JSON to "User" / user id / type and calls onCompleted once, when the
    // first attempt has ended, whether it succeeded or not. Refused with one error, writing
    // nothing and never completing: no user id ("UserID Not set"), or an unsafe path.
    void SendRawJson(const std::string& type, const std::string& json, std::function<void()> onCompleted = {});

    // The handler of value changes of the watched "DeviceID" child.
    void DeviceCheck(const services::DataSnapshot& snapshot);

    // A path the database takes as a child of the user's node: not empty, no empty segment,
    // none of . # $ [ ] or control characters.
    static bool IsSafePath(std::string_view path);

    // Writes kept to be sent again, and whether one is kept for `type` of the current user.
    size_t PendingRetryCount() const { return kept.size(); }
    bool HasPendingRetry(const std::string& type) const;
    // Device-id watches in place (one per user id).
    size_t WatchCount() const { return watches.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    struct PathState {
        uint64_t lastSucceeded = 0;  // newest write that landed
        uint64_t lastIssued = 0;     // newest first attempt sent
        uint64_t sending = 0;        // retry attempt in flight, 0 when none
    };
    struct Kept {
        std::string uid, type, json;
        uint64_t seq = 0;
    };

    std::string UserId() const;
    void Attempt(std::shared_ptr<const Kept> write, std::function<void()> onCompleted, bool retry);
    void Ended(const Kept& write, bool retry, const services::Completion& c);
    void Keep(const Kept& write);
    void Retry();
    void Watch();

    std::optional<services::CloudDatabase> cloudDatabase;
    std::optional<services::DatabaseReference> userRef;  // "User" / userRefUid
    std::string userRefUid;
    uint64_t nextSeq = 0;
    uint64_t lane = 0;
    std::map<std::string, PathState> paths;  // by uid + "/" + type
    std::map<std::string, Kept> kept;        // by uid + "/" + type
    std::map<std::string, services::ValueListener> watches;  // by uid
    double sinceRetry = 0;
};
