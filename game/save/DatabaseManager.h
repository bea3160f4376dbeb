#pragma once
// The cloud manager. The start-up road (DatabaseStartup.cpp): the cloud SDK's check, the
// minimum app version, the user's node loaded into the records or made for a new user, the
// network watchdog and account deletion. Sign-in and linking (DatabaseLogin.cpp). The write
// path (DatabaseManager.cpp): every save write goes through SendRawJson, to a child of the
// signed-in user's node ("User" / user id / path), and a claim of "DeviceID" starts the
// one-device watch.
//
// Every stop of the road shows an alert whose button tries that step again, so the loading
// screen always has a way on.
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

#include "engine/core/Component.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/TaskUtil.h"
#include "game/save/AlertType.h"
#include "game/save/SaveAccount.h"
#include "services/cloud/CloudApp.h"
#include "services/signin/AppleSignIn.h"

class DatabaseManager : public SingletonStatic<DatabaseManager> {
public:
    static constexpr const char* USER_KEY = "User";
    static constexpr const char* ANOTHER_DEVICE_SCREEN = "UI/Another Device";
    static constexpr float RETRY_INTERVAL = 5.f;
    static constexpr const char* SETTING_KEY = "Setting";
    static constexpr const char* VERSION_KEY = "Version/";
    static constexpr const char* OS_KEY = "AOS";
    static constexpr int NETWORK_ALERT_COUNT = 5;
    static constexpr float NETWORK_CHECK_INTERVAL = 1.f;
    static constexpr int DEBUG_ITEM_COUNT = 100;

    using Action = std::function<void()>;
    using LoginType = AccountLoginType;

    // The app's Google OAuth web client id, from "Settings/Cloud.json" (or the environment
    // variable of the same name): configuration, never text in the code.
    static const std::string& GOOGLE_WEB_CLIENT_ID();
    static void ReloadSettings();

    // The records' side of the road (see SaveAccount). Process-wide.
    static void SetAccount(SaveAccount account);
    static const SaveAccount& Account();

    // ---- the start-up road ----

    // Checks the cloud SDK, then the minimum app version; reports the login type saved on
    // this device, or onUpdate when the app is too old. onLogin runs once the user's data is
    // in the records. The actions belong to `owner` when one is given: once it is gone they
    // are not called.
    void CheckCloudDependenciesAndLoad(std::function<void(LoginType)> onCheckCompleted, Action onUpdate,
                                       Action onLogin, Action onCancel, std::function<void(float)> onLoadProgress,
                                       engine::Component* owner = nullptr);
    // Reads this run's user node into the records, or makes it for a new user. A second
    // request in one run (a sign-in from the settings screen) stops cloud writes and asks
    // for a restart.
    void LoadUserData();
    // Removes the account's node and the account, then the local save. A removal that fails
    // keeps everything, shows the unknown-error alert and calls onFailed in place of
    // onComplete; an empty user id is refused.
    void DeleteAccount(Action onComplete, Action onFailed = {});
    // A deletion that has not answered after this many seconds of real time (offline) is
    // taken as failed: cloud writes back on, the account kept, the network alert, onFailed.
    // Its late answer, if one comes, is ignored.
    static constexpr float DELETE_STALL_SECONDS = 15.f;
    bool DeletionPending() const { return deletion.pending; }

    bool IsDataRequested() const { return loadData; }
    int NetworkFailCount() const { return checkNetworkCount; }
    bool NetworkAlertShowing() const { return networkAlert; }

    // ---- sign-in and linking ----

    void LoginGuest();
    void LoginGoogle(bool fastSign);
    void LoginApple(bool fastSign);
    // The same, with the cancel of the caller (owned by `owner`: not called once it is gone)
    // in place of the last registered one.
    void LoginGoogle(bool fastSign, Action onCancel, engine::Component* owner);
    void LoginApple(bool fastSign, Action onCancel, engine::Component* owner);
    void LinkGoogle(Action onCancel, Action onLink, engine::Component* owner = nullptr);
    void LinkApple(Action onCancel, Action onLink, engine::Component* owner = nullptr);

    // `length` characters of the 64-character nonce alphabet, from the secure random source.
    // Empty (with one error) when the source fails.
    static std::string GenerateRandomString(int length);
    // SHA-256 of the text's UTF-8 bytes, 64 lower-case hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    static constexpr std::string_view NONCE_CHARSET =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

    std::shared_ptr<services::AppleSignIn> appleAuthManager;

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

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // An action of a screen: not called once the component that gave it is gone.
    struct OwnedAction {
        Action fn;
        engine::Ref<engine::Component> owner;
        bool owned = false;
        void Set(Action f, engine::Component* o);
        void operator()() const;
    };
    using CredentialFn = std::function<void(const services::Credential&)>;

    void CheckVersion(std::function<void(LoginType)> onCheckCompleted, Action onUpdate);
    void ReadUserNode(const std::string& uid);
    void UserNodeRead(const std::string& uid, const services::Result<services::DataSnapshot>& r);
    void NewDatabase();
    void RetryAlert(AlertType type, Action retry);
    void CheckNetwork();
    void DeleteFailed(const std::string& what, const std::string& error, const Action& onFailed);
    void GuestLogin(const services::Result<services::CloudUser>& task);
    void Login(const services::Result<services::CloudUser>& task, LoginType type);
    void Link(const services::Result<services::CloudUser>& task, LoginType type);
    void GoogleSign(CredentialFn credential);
    void AppleSign(CredentialFn credential);
    bool StoredUserSignedIn(const std::optional<std::string>& stored) const;
    void SignInWith(const services::Credential& credential, LoginType type);
    // Google and Apple share the steps around their account pickers.
    using Picker = void (DatabaseManager::*)(CredentialFn);
    void LoginWithPicker(const char* what, bool fastSign, LoginType type, Picker pick);
    void LinkWithPicker(const char* what, Action cancel, Action link, engine::Component* owner, LoginType type,
                        Picker pick);

    struct Deletion {
        bool pending = false;
        uint64_t attempt = 0;
        double waited = 0;
        bool wasActive = true;
        Action onFailed;
    };
    // True when `attempt` is the deletion still waiting for its answer.
    bool DeletionAnswer(uint64_t attempt);
    void DeletionStalled();

    std::optional<services::CloudAuth> cloudAuth;
    Deletion deletion;
    OwnedAction onLogin, onCancel, onLink;
    std::function<void(float)> onLoadProgress;
    engine::Ref<engine::Component> progressOwner;
    bool progressOwned = false;
    bool loadData = false;
    int checkNetworkCount = 0;
    bool networkAlert = false;
    int sendComplete = 0;
    std::shared_ptr<TaskUtil::WhileTaskMethod> networkTask;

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
