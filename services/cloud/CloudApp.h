#pragma once
// The cloud app SDK as the game calls it: a dependency check, authentication and the
// realtime JSON database. CloudApp, CloudAuth, CloudDatabase and DatabaseReference are
// small handles; copies talk to the same client (one device).
//
// Every completion and every value-changed call runs on the main thread, in OnUpdate of a
// later frame (CloudDispatcher), never inside the call, and one client's completions come
// in the order of its calls.
//
// Access: anyone, signed in or not, reads below "Setting"; a signed-in user reads and
// writes below "User/<its uid>"; nothing else is allowed. A refused or malformed call fails
// through its completion and changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/cloud/CloudTypes.h"
#include "services/cloud/DataSnapshot.h"

namespace services {

class CloudClient;
class CloudAuth;
class CloudDatabase;
class DatabaseReference;

using CompletionFn = std::function<void(const Completion&)>;
using UserFn = std::function<void(const Result<CloudUser>&)>;
using SnapshotFn = std::function<void(const Result<DataSnapshot>&)>;

class CloudApp {
public:
    CloudApp() = default;  // no client: every call fails with a logged error
    explicit CloudApp(std::shared_ptr<CloudClient> c) : client(std::move(c)) {}

    // The instance chosen at start-up (the app installs the embedded cloud, tests a double).
    // Without one, an in-memory embedded cloud is made, with one error.
    static CloudApp DefaultInstance();
    static void SetDefaultInstance(CloudApp app);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) const;
    CloudAuth Auth() const;
    CloudDatabase Database() const;

    explicit operator bool() const { return client != nullptr; }
    const std::shared_ptr<CloudClient>& Client() const { return client; }

private:
    std::shared_ptr<CloudClient> client;
};

class CloudAuth {
public:
    explicit CloudAuth(std::shared_ptr<CloudClient> c) : client(std::move(c)) {}

    // The user this device is signed in as; kept across restarts. None when signed out.
    std::optional<CloudUser> CurrentUser() const;
    // A new guest account (or the current one, when it is a guest already).
    void SignInAnonymouslyAsync(UserFn onDone) const;
    // Signs in as the account that holds the credential, making one if none does.
    void SignInWithCredentialAsync(const Credential& credential, UserFn onDone) const;
    // Adds the credential to the current user; fails when another user holds it.
    void LinkWithCredentialAsync(const Credential& credential, UserFn onDone) const;
    // Deletes the current user's account (not its data) and signs out.
    void DeleteUserAsync(CompletionFn onDone) const;
    void SignOut() const;

private:
    std::shared_ptr<CloudClient> client;
};

class CloudDatabase {
public:
    explicit CloudDatabase(std::shared_ptr<CloudClient> c) : client(std::move(c)) {}

    // Accepted and kept; the embedded cloud is local already, so it changes nothing.
    void SetPersistenceEnabled(bool enabled) const;
    bool PersistenceEnabled() const;
    DatabaseReference RootReference() const;
    DatabaseReference GetReference(const std::string& path) const;

private:
    std::shared_ptr<CloudClient> client;
};

// A value listener's handle; remove it through any reference of the same client.
struct ValueListener {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class DatabaseReference {
public:
    DatabaseReference(std::shared_ptr<CloudClient> c, std::string path);

    const std::string& Path() const { return path; }
    std::string Key() const;  // the last key; empty for the root
    DatabaseReference Child(const std::string& childPath) const;
    DatabaseReference Parent() const;

    void GetValueAsync(SnapshotFn onDone) const;
    // Replaces the subtree with the JSON text (arrays become children "0".."n-1"; nulls,
    // empty objects and arrays remove, and parents left empty go too).
    void SetRawJsonValueAsync(const std::string& json, CompletionFn onDone = {}) const;
    void SetValueAsync(std::nullptr_t, CompletionFn onDone = {}) const;
    void RemoveValueAsync(CompletionFn onDone = {}) const { SetValueAsync(nullptr, std::move(onDone)); }

    // Called once on attach and after every write that touches this path, a parent or a
    // child, with the node's new snapshot. `onCancelled` hears why it could not attach.
    ValueListener AddValueChanged(std::function<void(const DataSnapshot&)> onChanged,
                                  std::function<void(const std::string&)> onCancelled = {}) const;
    void RemoveValueChanged(ValueListener listener) const;

private:
    std::shared_ptr<CloudClient> client;
    std::string path;
};

}  // namespace services
