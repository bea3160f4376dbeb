/*
 * Hands out light handles that share one client through a shared pointer and forward the work to
 * it. The handle calls check for a missing client first; calls that would start work log an error
 * and stop there, while plain queries quietly answer with nothing. One process-wide slot holds the
 * default app, which start-up code should fill before the first use. Database references carry a
 * normalised path, and the path arithmetic for keys, children and parents is done here without
 * asking the client.
 */
#include "services/cloud/CloudApp.h"

#include "engine/core/Log.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/CloudPath.h"
#include "services/cloud/EmbeddedCloud.h"

namespace services {

namespace {
// Built on the first call, so it does not depend on the order in which other files' statics are
// set up. It is returned by reference because the two default-instance functions write to it.
CloudApp& DefaultSlot() {
    static CloudApp app;
    return app;
}

// Calls on an empty handle: logged, and the completion never comes (there is no client
// to bring it).
bool Missing(const std::shared_ptr<CloudClient>& c, const char* what) {
    if (c) return false;
    engine::Log::Error("Cloud: {} on an empty cloud handle; ignored", what);
    return true;
}
}  // namespace

const char* CloudOpName(CloudOp op) {
    switch (op) {
        case CloudOp::CheckDependencies: return "CheckDependencies";
        case CloudOp::SignInAnonymously: return "SignInAnonymously";
        case CloudOp::SignInWithCredential: return "SignInWithCredential";
        case CloudOp::LinkWithCredential: return "LinkWithCredential";
        case CloudOp::DeleteUser: return "DeleteUser";
        case CloudOp::Read: return "Read";
        case CloudOp::Write: return "Write";
        case CloudOp::Listen: return "Listen";
    }
    // Reached only by a value outside the enumerators above; the switch has no default case, so
    // compilers can warn when a new one is not named here.
    return "Unknown";
}

CloudApp CloudApp::DefaultInstance() {
    CloudApp& app = DefaultSlot();
    if (!app) {
        engine::Log::Error("Cloud: no cloud was installed at start-up; using one in memory");
        // Stored in the slot and not just returned: later callers then share the same data, and
        // the error is logged once.
        app = EmbeddedCloud::Open({});
    }
    return app;
}

// Affects later DefaultInstance calls only. Handles given out before keep the old client alive and
// go on talking to it.
void CloudApp::SetDefaultInstance(CloudApp app) { DefaultSlot() = std::move(app); }

void CloudApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) const {
    if (!Missing(client, "CheckAndFixDependenciesAsync")) client->CheckDependencies(std::move(onDone));
}

CloudAuth CloudApp::Auth() const { return CloudAuth(client); }
CloudDatabase CloudApp::Database() const { return CloudDatabase(client); }

std::optional<CloudUser> CloudAuth::CurrentUser() const {
    return client ? client->CurrentUser() : std::nullopt;
}
void CloudAuth::SignInAnonymouslyAsync(UserFn onDone) const {
    if (!Missing(client, "SignInAnonymouslyAsync")) client->SignInAnonymously(std::move(onDone));
}
void CloudAuth::SignInWithCredentialAsync(const Credential& c, UserFn onDone) const {
    if (!Missing(client, "SignInWithCredentialAsync")) client->SignInWithCredential(c, std::move(onDone));
}
void CloudAuth::LinkWithCredentialAsync(const Credential& c, UserFn onDone) const {
    if (!Missing(client, "LinkWithCredentialAsync")) client->LinkWithCredential(c, std::move(onDone));
}
void CloudAuth::DeleteUserAsync(CompletionFn onDone) const {
    if (!Missing(client, "DeleteUserAsync")) client->DeleteUser(std::move(onDone));
}
void CloudAuth::SignOut() const {
    if (!Missing(client, "SignOut")) client->SignOut();
}

void CloudDatabase::SetPersistenceEnabled(bool enabled) const {
    if (!Missing(client, "SetPersistenceEnabled")) client->persistenceEnabled = enabled;
}
bool CloudDatabase::PersistenceEnabled() const { return client && client->persistenceEnabled; }
DatabaseReference CloudDatabase::RootReference() const { return DatabaseReference(client, {}); }
DatabaseReference CloudDatabase::GetReference(const std::string& path) const { return DatabaseReference(client, path); }

// Child and Parent build their results through here too, so path is in normal form in each
// reference; Key and Parent rely on that.
DatabaseReference::DatabaseReference(std::shared_ptr<CloudClient> c, std::string p)
    : client(std::move(c)), path(cloudpath::Normalize(p)) {}

// "User/u1/Save" gives "Save"; a path without a slash is its own key, so "User" gives "User".
std::string DatabaseReference::Key() const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// From the root this joins to "/Setting"; the constructor's normalising takes care of the extra
// slash.
DatabaseReference DatabaseReference::Child(const std::string& childPath) const {
    return DatabaseReference(client, path + "/" + childPath);
}

// "User/u1" gives "User", and "User" gives the root. The root's parent is the root again, so a
// loop that climbs must stop on an empty path.
DatabaseReference DatabaseReference::Parent() const {
    const size_t slash = path.rfind('/');
    return DatabaseReference(client, slash == std::string::npos ? std::string() : path.substr(0, slash));
}

void DatabaseReference::GetValueAsync(SnapshotFn onDone) const {
    if (!Missing(client, "GetValueAsync")) client->Read(path, std::move(onDone));
}
void DatabaseReference::SetRawJsonValueAsync(const std::string& json, CompletionFn onDone) const {
    if (!Missing(client, "SetRawJsonValueAsync")) client->Write(path, json, std::move(onDone));
}
// Passes no text at all, so nothing is parsed and the client writes a null value, which removes
// the node.
void DatabaseReference::SetValueAsync(std::nullptr_t, CompletionFn onDone) const {
    if (!Missing(client, "SetValueAsync")) client->Write(path, std::nullopt, std::move(onDone));
}
ValueListener DatabaseReference::AddValueChanged(std::function<void(const DataSnapshot&)> onChanged,
                                                 std::function<void(const std::string&)> onCancelled) const {
    // The empty handle tests false and can be passed to RemoveValueChanged without harm;
    // onCancelled is not called.
    if (Missing(client, "AddValueChanged")) return {};
    return client->Listen(path, std::move(onChanged), std::move(onCancelled));
}
void DatabaseReference::RemoveValueChanged(ValueListener l) const {
    if (client) client->StopListening(l);
}

}  // namespace services
