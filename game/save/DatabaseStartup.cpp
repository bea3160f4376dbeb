// The cloud manager's start-up road: dependency check, minimum version, the user's node
// (loaded or made), the network watchdog, account deletion and the debug key.
#include <cstdlib>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/foundation/Util.h"
#include "game/save/AlertManager.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"

using namespace engine;

namespace {

// Constructed on first use, so SetAccount may run at any point of the start-up without depending
// on the order of static initialisation. Until it has run the slot holds empty callbacks, which is
// why the code below tests a callback before calling it.
SaveAccount& AccountSlot() {
    static SaveAccount account;
    return account;
}

struct CloudSettings {
    // True once a lookup has been tried, even one that found nothing. ReloadSettings is what
    // clears it.
    bool loaded = false;
    std::string googleWebClientId;
};

CloudSettings& Settings() {
    static CloudSettings s;
    return s;
}

constexpr const char* kSettingsFile = "Settings/Cloud.json";

// Without an AlertManager the click action is dropped and not called, so a step that waits for the
// alert's button goes no further on its own.
void ShowAlert(AlertType type, std::function<void()> onClick = {}) {
    if (AlertManager* alert = AlertManager::Instance()) {
        alert->ShowAlert(type, std::move(onClick));
        return;
    }
    Log::Error("[DB] no AlertManager in the scene; the alert {} cannot show", AlertTypeName(type));
}

}  // namespace

// ---- settings and the records' side ----

const std::string& DatabaseManager::GOOGLE_WEB_CLIENT_ID() {
    CloudSettings& s = Settings();
    if (s.loaded) return s.googleWebClientId;
    // Set before either source is tried, so a missing id costs one file read and one error per run
    // or reload. Later calls return the empty text at once.
    s.loaded = true;
    // The environment variable wins over the file. One that is set but empty counts as not set.
    if (const char* env = std::getenv("GOOGLE_WEB_CLIENT_ID"); env && *env) {
        s.googleWebClientId = env;
        return s.googleWebClientId;
    }
    ReadContext c = Resources::MakeContext(kSettingsFile);
    std::optional<nlohmann::json> doc;
    // A file that does not exist leaves doc empty and falls through to the single error below.
    if (Resources::FileExists(kSettingsFile)) doc = Resources::ReadJson(kSettingsFile, c);
    // The type test has to come before get, which throws on a value that is not a string. A number
    // under the key is therefore reported as missing.
    if (doc && doc->is_object() && doc->contains("GOOGLE_WEB_CLIENT_ID") && (*doc)["GOOGLE_WEB_CLIENT_ID"].is_string())
        s.googleWebClientId = (*doc)["GOOGLE_WEB_CLIENT_ID"].get<std::string>();
    else
        Log::Error("{}: GOOGLE_WEB_CLIENT_ID: missing; Google sign-in will fail",
                   Resources::DisplayName(kSettingsFile));
    return s.googleWebClientId;
}

// Assigns over the same static object, so a reference obtained earlier from GOOGLE_WEB_CLIENT_ID
// reads as empty until the next lookup fills it again.
void DatabaseManager::ReloadSettings() { Settings() = CloudSettings{}; }

void DatabaseManager::SetAccount(SaveAccount account) { AccountSlot() = std::move(account); }
const SaveAccount& DatabaseManager::Account() { return AccountSlot(); }

void DatabaseManager::OwnedAction::Set(Action f, Component* o) {
    fn = std::move(f);
    owner = Ref<Component>(o);
    // Kept apart from the reference because an owner that is gone and an owner that was never
    // given both read as empty. Only the first may silence the action.
    owned = o != nullptr;
}

void DatabaseManager::OwnedAction::operator()() const {
    if (!fn) return;
    if (owned && !owner) return;  // the screen that gave it is gone
    fn();
}

// ---- the road ----

void DatabaseManager::CheckCloudDependenciesAndLoad(std::function<void(LoginType)> onCheckCompleted, Action onUpdate,
                                                    Action onLogin, Action onCancel,
                                                    std::function<void(float)> onLoadProgress, Component* owner) {
    services::CloudApp app = services::CloudApp::DefaultInstance();
    Ref<DatabaseManager> self(this);
    Ref<Component> ownerRef(owner);
    const bool owned = owner != nullptr;
    // The answer can come after the manager or the screen has gone, so the callback holds
    // references and tests both. In either case the road ends quietly, with no alert and no
    // callback.
    app.CheckAndFixDependenciesAsync([=](services::DependencyStatus status) {
        DatabaseManager* m = self.Get();
        if (!m) return;
        if (owned && !ownerRef) return;
        if (status != services::DependencyStatus::Available) {
            Log::Error("[DB] Could not resolve all cloud dependencies: {}", services::DependencyStatusName(status));
            // The player's way out: the alert's button asks again.
            ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR, [=] {
                if (DatabaseManager* again = self.Get())
                    again->CheckCloudDependenciesAndLoad(onCheckCompleted, onUpdate, onLogin, onCancel, onLoadProgress,
                                                         ownerRef.Get());
            });
            return;
        }
        // The sign-in plugins are looked up once the road runs: a manager made only for a
        // cloud write (tests, tools) has none installed.
        if (!m->appleAuthManager) {
            std::shared_ptr<services::AppleSignIn> apple = services::AppleSignIn::DefaultInstance();
            if (apple && apple->IsCurrentPlatformSupported()) m->appleAuthManager = apple;
        }
        services::CloudDatabase database = app.Database();
        database.SetPersistenceEnabled(false);
        // From here writes can reach the cloud; before this, Attempt could only keep them. The
        // call also drops the cached user reference, so the next write builds one from this
        // database.
        m->SetCloudDatabase(database);
        m->cloudAuth = app.Auth();
        // The actions are registered before CheckVersion, because its callback hands control back
        // to the caller, who may go straight on to a sign-in that ends in onLogin.
        m->onLogin.Set(onLogin, ownerRef.Get());
        m->onCancel.Set(onCancel, ownerRef.Get());
        m->onLoadProgress = onLoadProgress;
        m->progressOwner = ownerRef;
        m->progressOwned = owned;
        m->CheckVersion(onCheckCompleted, onUpdate);
    });
}

void DatabaseManager::CheckVersion(std::function<void(LoginType)> onCheckCompleted, Action onUpdate) {
    if (!cloudDatabase) return;
    Ref<DatabaseManager> self(this);
    // Holds copies of both callbacks, so the alert's button repeats the read with the same outcome
    // handlers, as often as it fails.
    auto retry = [self, onCheckCompleted, onUpdate] {
        if (DatabaseManager* m = self.Get()) m->CheckVersion(onCheckCompleted, onUpdate);
    };
    cloudDatabase->GetReference(SETTING_KEY)
        .Child(std::string(VERSION_KEY) + OS_KEY)
        .GetValueAsync([self, onCheckCompleted, onUpdate, retry](const services::Result<services::DataSnapshot>& r) {
            DatabaseManager* m = self.Get();
            if (!m) return;
            if (!r.IsCompletedSuccessfully()) {
                if (r.IsCanceled()) Log::Warning("[DB] The minimum version read was cancelled");
                else Log::Error("[DB] The minimum version could not be read: {}", r.error);
                m->RetryAlert(AlertType::DATABASE_NETWORK_ERROR, retry);
                return;
            }
            if (!r.value.Exists()) {
                Log::Error("[DB] The minimum version \"{}/{}{}\" is missing", SETTING_KEY, VERSION_KEY, OS_KEY);
                m->RetryAlert(AlertType::DATABASE_UNKNOWN_ERROR, retry);
                return;
            }
            const nlohmann::json& v = r.value.Value();
            // A string is taken as it is, because dump would put quotation marks around it. Any
            // other type is dumped: a number 1.5 becomes the text "1.5" and still goes through
            // ParseVersion.
            const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
            auto minimum = Util::ParseVersion(text);
            if (!minimum) {
                Log::Error("[DB] The minimum version \"{}\" is not a version", text);
                m->RetryAlert(AlertType::DATABASE_UNKNOWN_ERROR, retry);
                return;
            }
            auto app = Util::ParseVersion(Application::GetVersion());
            if (!app) {
                Log::Error("[DB] The app version \"{}\" is not a version", Application::GetVersion());
                m->RetryAlert(AlertType::DATABASE_UNKNOWN_ERROR, retry);
                return;
            }
            // Only a strictly older app is stopped; one equal to the minimum passes. After
            // onUpdate the road ends here and onCheckCompleted is not called.
            if (app->combined < minimum->combined) {
                if (onUpdate) onUpdate();
                return;
            }
            const SaveAccount& account = Account();
            // With no account record linked the caller is told NONE, as if no login were saved on
            // this device.
            if (onCheckCompleted) onCheckCompleted(account.getLoginType ? account.getLoginType() : LoginType::NONE);
        });
}

void DatabaseManager::RetryAlert(AlertType type, Action retry) { ShowAlert(type, std::move(retry)); }

void DatabaseManager::LoadUserData() {
    // The flag marks that a read was started in this run, not that it has finished. A second call
    // while the first is still waiting also ends in the restart alert.
    if (loadData) {
        // This run's data is in the game already: nothing of it may go to the new account.
        active = false;
        ShowAlert(AlertType::RESTART, [] { Application::Quit(); });
        return;
    }
    const SaveAccount& account = Account();
    const std::optional<std::string> uid = account.getUserID ? account.getUserID() : std::nullopt;
    if (!uid || uid->empty()) {
        Log::Error("[DB] LoadUserData: no user id is stored; nothing is loaded");
        return;
    }
    if (!cloudDatabase) {
        Log::Error("[DB] LoadUserData: the cloud is not ready; nothing is loaded");
        return;
    }
    // Set only after both checks above, so a refused call leaves it clear and a later sign-in can
    // still load instead of being sent to the restart branch.
    loadData = true;
    Log::Info("[DB] Load UserData {}", *uid);
    ReadUserNode(*uid);
}

void DatabaseManager::ReadUserNode(const std::string& uid) {
    Ref<DatabaseManager> self(this);
    // Relies on LoadUserData having checked cloudDatabase. The id is captured by value, so the
    // answer is handled under the id it was asked for.
    cloudDatabase->GetReference(USER_KEY).Child(uid).GetValueAsync(
        [self, uid](const services::Result<services::DataSnapshot>& r) {
            if (DatabaseManager* m = self.Get()) m->UserNodeRead(uid, r);
        });
}

// Only a read that succeeded and found no node leads to NewDatabase. A failed or cancelled read
// says nothing about whether the node exists, and treating it as a new user would write fresh data
// over an existing save.
void DatabaseManager::UserNodeRead(const std::string& uid, const services::Result<services::DataSnapshot>& r) {
    Ref<DatabaseManager> self(this);
    // The retry is a new attempt of the same load, not a second load.
    auto retry = [self] {
        if (DatabaseManager* m = self.Get()) {
            // Without this, LoadUserData would take the call for a second sign-in, turn cloud
            // writes off and ask for a restart.
            m->loadData = false;
            m->LoadUserData();
        }
    };
    if (r.IsCompletedSuccessfully()) {
        const services::DataSnapshot& node = r.value;
        if (node.Exists() && !node.Value().is_object()) {
            Log::Error("[DB] The user node of {} is not an object ({}); nothing is loaded", uid,
                       node.GetRawJsonValue().substr(0, 80));
            RetryAlert(AlertType::DATABASE_UNKNOWN_ERROR, retry);
        } else if (node.Exists()) {
            std::function<void(float)> progress;
            // Progress is optional: when the screen that wanted it is gone, an empty function is
            // passed on and the load itself still goes ahead.
            if (onLoadProgress && (!progressOwned || progressOwner)) progress = onLoadProgress;
            SaveManager::Instance()->LoadFromDatabase(node, progress);
            // Must follow LoadFromDatabase, since whoever registered onLogin expects the user's
            // data to be in the records by then.
            onLogin();
            if (const SaveAccount& account = Account(); account.updateDeviceID) account.updateDeviceID();
        } else {
            const SaveAccount& account = Account();
            if (account.setVersion) account.setVersion(Application::GetVersion());
            NewDatabase();
            Log::Info("[DB] User Not Exists, Create New UserData");
        }
    } else if (r.IsFaulted()) {
        Log::Error("[DB] UserData Load is Faulted");
        RetryAlert(AlertType::DATABASE_NETWORK_ERROR, retry);
    } else {
        Log::Warning("[DB] UserData Load is Canceled");
        RetryAlert(AlertType::DATABASE_NETWORK_ERROR, retry);
    }
    // Reached by every outcome, failures included. For a new user the writes started by
    // NewDatabase may still be under way.
    Log::Info("[DB] Load End");
}

void DatabaseManager::NewDatabase() {
    SaveManager* save = SaveManager::Instance();
    const auto& fields = save->GetCloudFieldInfoDic();
    const int total = static_cast<int>(fields.size());
    // Reset before the first send, because a retried load comes through here again and counts left
    // from an earlier pass would end the wait too soon.
    sendComplete = 0;
    Ref<DatabaseManager> self(this);
    for (const auto& f : fields)
        SendRawJson(f.database.Name, f.value->ToJson(), [self] {
            // Counts attempts that ended, not writes that landed. A failed field is kept and sent
            // again by Retry, so one bad write does not hold the player on the loading screen.
            if (DatabaseManager* m = self.Get()) ++m->sendComplete;
        });
    TaskUtil::TaskWhile(
        this, 0.f, 0.f,
        [self, total] {
            DatabaseManager* m = self.Get();
            // Avoids dividing by zero. With no fields the wait below is met at once, as 0 >= 0,
            // and onLogin still runs. With 4 fields and 3 ended the progress is 0.75.
            if (!m || total == 0) return;
            if (m->onLoadProgress && (!m->progressOwned || m->progressOwner))
                m->onLoadProgress(static_cast<float>(m->sendComplete) / static_cast<float>(total));
        },
        [self, total] {
            DatabaseManager* m = self.Get();
            return m && m->sendComplete < total;
        });
    TaskUtil::TaskWaitUntil(
        this,
        [self] {
            // Runs once the count reaches the total. The held writes are released before onLogin,
            // so they are not waiting on whatever the login screen does next.
            DatabaseManager* m = self.Get();
            if (!m) return;
            // The node exists now: held cloud writes may go out.
            SaveManager::Instance()->OnUserDataReady();
            m->onLogin();
        },
        [self, total] {
            DatabaseManager* m = self.Get();
            return m && m->sendComplete >= total;
        });
}

// ---- migration ----

void SaveManager::StandardMigration(bool force) {
    // Compares the saved version with the app's. A save at least as new is left alone, an older
    // one gets the app's version, and one below RESET_BELOW_VERSION, or a forced call, has its
    // progress reset first.
    const SaveAccount& account = DatabaseManager::Account();
    const std::string appText = Application::GetVersion();
    if (!account.getVersion || !account.setVersion) return;  // no account record linked
    const std::string savedText = account.getVersion();
    auto app = Util::ParseVersion(appText);
    if (!app) {
        Log::Error("[DB] Migration: the app version \"{}\" is not a version; the save is left as it is", appText);
        return;
    }
    auto saved = Util::ParseVersion(savedText);
    if (!saved && !force) {
        // A damaged "Version" is no reason to wipe the player's progress.
        Log::Error("[DB] Migration: the saved Version \"{}\" is not a version; it becomes {} without a reset",
                   savedText, appText);
        account.setVersion(appText);
        return;
    }
    if (saved && saved->combined >= app->combined && !force) return;
    // The order of the test matters: saved can be empty here only when force is true, and force
    // then ends the test before saved is read.
    if (force || saved->combined < RESET_BELOW_VERSION) {
        Log::Info("[DB] Migration: the save of version \"{}\" is reset", savedText);
        if (account.resetProgress) account.resetProgress();
    }
    // Written after the reset, so the record ends with the app's version whatever resetProgress
    // did to it. The next call then finds equal versions and returns early.
    account.setVersion(appText);
}

// ---- the network watchdog, the Apple manager and the debug key ----

void DatabaseManager::Start() {
    Ref<DatabaseManager> self(this);
    networkTask = TaskUtil::TaskWhile(this, NETWORK_CHECK_INTERVAL, 0.f, [self] {
        if (DatabaseManager* m = self.Get()) m->CheckNetwork();
    });
}

void DatabaseManager::CheckNetwork() {
    // While the alert is up nothing is counted, so alerts do not pile up. Its button clears the
    // flag.
    if (networkAlert) return;
    if (Application::GetInternetReachability() != NetworkReachability::NotReachable) {
        checkNetworkCount = 0;
        return;
    }
    // Failures must be consecutive: 1 to 4 return here and the fifth shows the alert, while one
    // reachable check starts again from 0. Closing the alert does not reset the count, so if the
    // device is still offline the next check makes it 6 and alerts again.
    if (++checkNetworkCount < NETWORK_ALERT_COUNT) return;
    Ref<DatabaseManager> self(this);
    networkAlert = true;
    ShowAlert(AlertType::DATABASE_NETWORK_ERROR, [self] {
        if (DatabaseManager* m = self.Get()) m->networkAlert = false;
    });
}

// ---- account deletion ----

void DatabaseManager::DeleteAccount(Action onComplete, Action onFailed) {
    const SaveAccount& account = Account();
    const std::optional<std::string> uid = account.getUserID ? account.getUserID() : std::nullopt;
    if (!uid || uid->empty()) {
        // A null at "User" itself would remove every player.
        Log::Error("[DB] DeleteAccount: no user id is stored; nothing is deleted");
        if (onFailed) onFailed();
        return;
    }
    if (!cloudDatabase) {
        Log::Error("[DB] DeleteAccount: the cloud is not ready; nothing is deleted");
        if (onFailed) onFailed();
        return;
    }
    const bool wasActive = active;
    // Stops Retry while the removal is under way; a kept write sent in that time could make the
    // node again. A failure puts the former value back, while after a success it stays false.
    active = false;
    deletion.pending = true;
    // Numbers the deletions so that an answer can be matched to its own request; see
    // DeletionAnswer.
    deletion.attempt += 1;
    deletion.waited = 0;
    deletion.wasActive = wasActive;
    // Stored as well as captured below, because DeletionStalled runs from Update and has no
    // callback of its own to take it from.
    deletion.onFailed = onFailed;
    const uint64_t attempt = deletion.attempt;
    Ref<DatabaseManager> self(this);
    // The local save goes last, only after the cloud steps have succeeded, so a failure in either
    // of them leaves it on the device.
    auto finish = [onComplete] {
        SaveManager::Instance()->DeleteAllData();
        if (onComplete) onComplete();
    };
    cloudDatabase->GetReference(USER_KEY).Child(*uid).SetValueAsync(
        nullptr, [self, finish, onFailed, wasActive, attempt](const services::Completion& c) {
            DatabaseManager* m = self.Get();
            if (!m || !m->DeletionAnswer(attempt)) return;
            if (!c.IsCompletedSuccessfully()) {
                // Cleared before DeleteFailed calls onFailed, so that action sees no deletion
                // pending and may start a new one.
                m->deletion.pending = false;
                m->active = wasActive;
                m->DeleteFailed("the user's data", c.IsCanceled() ? "cancelled" : c.error, onFailed);
                return;
            }
            // With nobody signed in there is no account to remove, and the deletion is complete
            // once the node is gone.
            if (!m->cloudAuth || !m->cloudAuth->CurrentUser()) {
                m->deletion.pending = false;
                finish();
                return;
            }
            // The waiting time is not reset between the two steps, so DELETE_STALL_SECONDS covers
            // both: if the node took 10 s, the account has 5 s left. That is why the answer is
            // checked again inside.
            m->cloudAuth->DeleteUserAsync([self, finish, onFailed, wasActive, attempt](const services::Completion& d) {
                DatabaseManager* m2 = self.Get();
                if (!m2 || !m2->DeletionAnswer(attempt)) return;
                m2->deletion.pending = false;
                if (!d.IsCompletedSuccessfully()) {
                    m2->active = wasActive;
                    m2->DeleteFailed("the account", d.IsCanceled() ? "cancelled" : d.error, onFailed);
                    return;
                }
                finish();
            });
        });
}

// Both conditions are needed. If deletion 1 stalls and the player starts deletion 2, pending is
// true again when the late answer of 1 arrives, and only the number 1 against 2 tells them apart.
bool DatabaseManager::DeletionAnswer(uint64_t attempt) {
    if (deletion.pending && deletion.attempt == attempt) return true;
    Log::Warning("[DB] DeleteAccount: an answer came after the deletion was given up; it is ignored");
    return false;
}

void DatabaseManager::DeletionStalled() {
    // From here a late answer is turned away by DeletionAnswer, so it can neither erase the local
    // save nor call onFailed a second time.
    deletion.pending = false;
    active = deletion.wasActive;
    Log::Error("[DB] DeleteAccount: no answer after {} s; the account and the local save stay", DELETE_STALL_SECONDS);
    ShowAlert(AlertType::DATABASE_NETWORK_ERROR);
    // Moved out and cleared before the call, because the action may start another deletion, which
    // stores its own onFailed in the same field.
    Action failed = std::move(deletion.onFailed);
    deletion.onFailed = nullptr;
    if (failed) failed();
}

// Only reports the failure; the caller has already cleared pending and restored active.
void DatabaseManager::DeleteFailed(const std::string& what, const std::string& error, const Action& onFailed) {
    Log::Error("[DB] DeleteAccount: {} could not be removed ({}); the account and the local save stay", what, error);
    ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR);
    if (onFailed) onFailed();
}
