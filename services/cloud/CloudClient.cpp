/*
 * Turns each asynchronous call into work that runs later on this client's lane and then answers
 * through the caller's completion. Submit first asks the script, if there is one, whether the call
 * should proceed, fail or be cancelled, then posts the work to the dispatcher. The work turns that
 * decision into a result, makes its own checks against the state at that moment, and only then
 * touches the shared backend. SignOut, CurrentUser and StopListening skip the queue and act at
 * once. Listeners live in a map from the caller's handle to the backend's id, where 0 marks one
 * that is still waiting to attach.
 */
#include "services/cloud/CloudClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/cloud/CloudPath.h"
#include "services/cloud/IdentityToken.h"

namespace services {

namespace {
// Anything but a failure or a cancel counts as success. Callers convert this into a typed result
// whose value stays at its default until they fill it in.
Completion FromDecision(const CloudDecision& d) {
    if (d.kind == CloudDecision::Kind::Fail) return Completion::Failure(d.text);
    if (d.kind == CloudDecision::Kind::Cancel) return Completion::Cancel();
    return Completion::Success();
}
}  // namespace

CloudClient::CloudClient(std::shared_ptr<CloudBackend> b, std::shared_ptr<CloudScript> s, std::string d, int i)
    : backend(std::move(b)), script(std::move(s)), device(std::move(d)), index(i), lane(CloudDispatcher::NewLane()) {}

// The backend may outlive this client, so its listeners must be taken out here. An id of 0 was
// never attached and has nothing to remove.
CloudClient::~CloudClient() {
    for (auto& [handle, id] : listeners)
        if (id) backend->RemoveListener(id);
}

void CloudClient::Submit(CloudOp op, const std::string& path, const std::string& detail,
                         std::function<void(const CloudDecision&)> work) {
    // The decision is made at the time of the call, so the script sees calls in the order they are
    // made, not in the order they finish.
    std::shared_ptr<CloudScript> scripted = script.lock();
    CloudDecision decision = scripted ? scripted->Decide(index, op, path, detail) : CloudDecision{};
    CloudDispatcher* dispatcher = CloudDispatcher::Current();
    // With no dispatcher there is nothing to run the work, so the call ends here without a
    // completion.
    if (!dispatcher) return;
    // The operations below capture a bare this. That holds because the work runs only while the
    // locked pointer keeps the client alive; work posted by another route would need its own
    // guard.
    std::weak_ptr<CloudClient> weak = weak_from_this();
    // Delay and gate are copied out first because the lambda below moves the decision away, and
    // the order in which arguments are evaluated is not fixed.
    const int delay = decision.delayFrames;
    auto gate = decision.gate;
    dispatcher->Post(
        lane,
        [weak, decision = std::move(decision), work = std::move(work)] {
            // A client dropped meanwhile has nobody left to answer.
            if (auto self = weak.lock()) work(decision);
        },
        delay, std::move(gate));
}

// Gives an empty string when access is allowed, otherwise the reason for the refusal. Only reads
// get the Setting exception: a write there goes on to the user check and is refused even for a
// signed-in user.
std::string CloudClient::CheckAccess(const std::string& path, bool write) const {
    // The root is kept out of this exception because it holds the users' nodes as well.
    if (!write && cloudpath::IsWithin(path, "Setting") && !path.empty()) return {};
    const std::string uid = CurrentUid();
    const char* what = write ? "write" : "read";
    if (uid.empty())
        return fmt::format("Permission denied: no user is signed in, so the {} at \"{}\" is not allowed", what, path);
    if (!cloudpath::IsWithin(path, "User/" + uid))
        return fmt::format("Permission denied: the {} at \"{}\" is outside this user's node \"User/{}\"", what, path,
                           uid);
    return {};
}

void CloudClient::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
    Submit(CloudOp::CheckDependencies, {}, {}, [this, onDone = std::move(onDone)](const CloudDecision& d) {
        std::shared_ptr<CloudScript> scripted = script.lock();
        DependencyStatus s = scripted ? scripted->Dependency() : DependencyStatus::Available;
        // This callback carries a status and no error text, so a scripted failure or cancel shows
        // as UnavailableOther. A more specific status set in the script is kept.
        if (d.kind != CloudDecision::Kind::Proceed && s == DependencyStatus::Available) s = DependencyStatus::UnavailableOther;
        if (onDone) onDone(s);
    });
}

std::optional<CloudUser> CloudClient::CurrentUser() const {
    const std::string uid = CurrentUid();
    if (uid.empty()) return std::nullopt;
    return backend->FindUser(uid);
}

// Takes effect at once, ahead of calls still queued: a read of the user's node submitted before it
// can be refused when its turn comes.
void CloudClient::SignOut() { backend->SetDeviceUser(device, {}); }

// A guest gets the same account back, so repeated calls do not pile up users. A device signed in
// to a full account is moved to a new guest, and the old account stays in the backend.
void CloudClient::SignInAnonymously(UserFn onDone) {
    Submit(CloudOp::SignInAnonymously, {}, {}, [this, onDone = std::move(onDone)](const CloudDecision& d) {
        Result<CloudUser> r = FromDecision(d);
        if (r.IsCompletedSuccessfully()) {
            std::optional<CloudUser> current = CurrentUser();
            if (current && current->isAnonymous) {
                r.value = *current;
            } else {
                r.value = backend->CreateUser(true, {}, {});
                backend->SetDeviceUser(device, r.value.userId);
            }
        }
        if (onDone) onDone(r);
    });
}

// Writes to out only on success; otherwise error holds the reason.
bool CloudClient::Verify(const Credential& c, Verified& out, std::string& error) const {
    if (c.provider != GoogleAuthProvider::kProviderId && c.provider != OAuthProvider::kAppleProviderId) {
        error = "The credential's provider \"" + c.provider + "\" is not enabled for this app.";
        return false;
    }
    std::optional<IdentityToken> token = IdentityToken::Decode(c.idToken);
    // The provider named in the token must agree with the one claimed, so that a token from one
    // provider cannot be passed off as the other's.
    if (!token || token->provider != c.provider) {
        error = "The supplied auth credential is malformed or has expired.";
        return false;
    }
    if (c.provider == OAuthProvider::kAppleProviderId) {
        if (c.rawNonce.empty()) {
            error = "A raw nonce is required to sign in with Apple.";
            return false;
        }
        // The token carries the hash and the caller the raw value, so the raw one is hashed before
        // comparing. The nonce is checked for Apple only.
        if (token->nonce != IdentityToken::HashNonce(c.rawNonce)) {
            error = "The nonce in the identity token does not match the SHA-256 hash of the raw nonce.";
            return false;
        }
    }
    out = {token->subject, token->name, token->email};
    return true;
}

// The credential is captured by copy because the work runs after the caller's reference may have
// gone. A guest signed in on this device is replaced, not merged; keeping its uid takes
// LinkWithCredential.
void CloudClient::SignInWithCredential(const Credential& c, UserFn onDone) {
    Submit(CloudOp::SignInWithCredential, {}, c.provider, [this, c, onDone = std::move(onDone)](const CloudDecision& d) {
        Result<CloudUser> r = FromDecision(d);
        Verified v;
        std::string error;
        if (r.IsCompletedSuccessfully() && !Verify(c, v, error)) r = Completion::Failure(error);
        if (r.IsCompletedSuccessfully()) {
            std::string uid = backend->CredentialOwner(c.provider, v.subject);
            if (uid.empty()) {
                uid = backend->CreateUser(false, v.name, v.email).userId;
                // Records the credential for the new account; without this the next sign-in would
                // find no owner and make a second user.
                backend->LinkCredential(uid, c.provider, v.subject, v.name, v.email, error);
            }
            backend->SetDeviceUser(device, uid);
            // Read again after linking, so the result includes the provider just added.
            r.value = backend->FindUser(uid).value_or(CloudUser{});
        }
        if (onDone) onDone(r);
    });
}

// The checks run from cheapest to most specific, and the first that fails gives the error; the
// backend changes only after all of them pass.
void CloudClient::LinkWithCredential(const Credential& c, UserFn onDone) {
    Submit(CloudOp::LinkWithCredential, {}, c.provider, [this, c, onDone = std::move(onDone)](const CloudDecision& d) {
        Result<CloudUser> r = FromDecision(d);
        Verified v;
        std::string error;
        const std::optional<CloudUser> current = CurrentUser();
        if (r.IsCompletedSuccessfully()) {
            if (!current) {
                r = Completion::Failure("No user is currently signed in, so there is nothing to link the credential to.");
            } else if (!Verify(c, v, error)) {
                r = Completion::Failure(error);
            } else if (const std::string owner = backend->CredentialOwner(c.provider, v.subject);
                       !owner.empty() && owner != current->userId) {
                r = Completion::Failure("This credential is already associated with a different user account.");
            } else if (owner.empty() && std::count(current->providers.begin(), current->providers.end(), c.provider)) {
                // One subject per provider and user: with Google subject s1 linked, linking s1
                // again has an owner and succeeds, while s2 has none and is refused here.
                r = Completion::Failure("User has already been linked to the given provider.");
            } else if (!backend->LinkCredential(current->userId, c.provider, v.subject, v.name, v.email, error)) {
                r = Completion::Failure(error);
            } else {
                r.value = backend->FindUser(current->userId).value_or(CloudUser{});
            }
        }
        if (onDone) onDone(r);
    });
}

// The backend also drops the device entries of this uid, so other devices using the account are
// signed out with it.
void CloudClient::DeleteUser(CompletionFn onDone) {
    Submit(CloudOp::DeleteUser, {}, {}, [this, onDone = std::move(onDone)](const CloudDecision& d) {
        Completion r = FromDecision(d);
        if (r.IsCompletedSuccessfully()) {
            const std::string uid = CurrentUid();
            if (uid.empty())
                r = Completion::Failure("No user is currently signed in, so there is no user to delete.");
            else
                backend->DeleteUser(uid);
        }
        if (onDone) onDone(r);
    });
}

// Access is checked when the work runs, so a read queued right after a sign-in is judged with the
// new user. A path with nothing stored still succeeds, with a null snapshot.
void CloudClient::Read(const std::string& path, SnapshotFn onDone) {
    Submit(CloudOp::Read, path, {}, [this, path, onDone = std::move(onDone)](const CloudDecision& d) {
        Result<DataSnapshot> r = FromDecision(d);
        if (r.IsCompletedSuccessfully()) {
            std::string error = cloudpath::Validate(path);
            if (error.empty()) error = CheckAccess(path, false);
            if (!error.empty())
                r = Completion::Failure(error);
            else
                r.value = backend->Read(path);
        }
        if (onDone) onDone(r);
    });
}

void CloudClient::Write(const std::string& path, std::optional<std::string> json, CompletionFn onDone) {
    // Taken in its own statement because the lambda moves json away. A removal is shown to the
    // script as the text null.
    const std::string detail = json ? *json : "null";
    Submit(CloudOp::Write, path, detail, [this, path, json = std::move(json), onDone = std::move(onDone)](const CloudDecision& d) {
        Completion r = FromDecision(d);
        std::string error;
        // Stays null when no text was given, which makes the backend remove the node.
        nlohmann::json value;
        if (r.IsCompletedSuccessfully()) {
            // The text is read only once the write is allowed: a refused path answers with the
            // refusal, whatever it carries.
            error = cloudpath::Validate(path);
            if (error.empty()) error = CheckAccess(path, true);
            if (error.empty() && json) {
                engine::JsonTextError bad;
                if (std::optional<nlohmann::json> parsed = engine::ParseJsonText(*json, bad))
                    cloudpath::NormalizeValue(*parsed, value, error);
                else
                    error = fmt::format("Malformed JSON written at \"{}\": {}{}", path,
                                        bad.pointer.empty() ? "" : bad.pointer + ": ", bad.Describe());
            }
            // The backend calls the listeners inside this call, so they hear of the new value
            // before the writer's completion runs.
            if (error.empty()) backend->Write(path, value, error);
            if (!error.empty()) r = Completion::Failure(error);
        }
        if (onDone) onDone(r);
    });
}

// The handle is returned at once, while attaching waits for its turn in the lane. That lets a
// caller stop a listener before it has attached, and then neither callback comes.
ValueListener CloudClient::Listen(const std::string& path, std::function<void(const DataSnapshot&)> onChanged,
                                  std::function<void(const std::string&)> onCancelled) {
    const uint64_t handle = nextListener++;
    listeners[handle] = 0;
    Submit(CloudOp::Listen, path, {}, [this, path, handle, onChanged, onCancelled](const CloudDecision& d) {
        if (!listeners.count(handle)) return;  // removed before it attached
        std::string error = d.kind == CloudDecision::Kind::Fail     ? d.text
                            : d.kind == CloudDecision::Kind::Cancel ? "The listener was cancelled."
                                                                    : cloudpath::Validate(path);
        if (error.empty()) error = CheckAccess(path, false);
        if (!error.empty()) {
            // Forgets the handle before telling the caller, so stopping it afterwards does
            // nothing.
            listeners.erase(handle);
            if (onCancelled) onCancelled(error);
            return;
        }
        // A strong pointer here would make a ring: the client holds the backend, the backend the
        // listener, and the listener the client, so none would be freed.
        std::weak_ptr<CloudClient> weak = weak_from_this();
        listeners[handle] = backend->AddListener(path, [weak, handle, onChanged](const DataSnapshot& s) {
            auto self = weak.lock();
            if (self && self->listeners.count(handle) && onChanged) onChanged(s);
        });
        // Comes after the id is stored, so a callback that stops its own listener on this first
        // call really detaches it.
        if (onChanged) onChanged(backend->Read(path));
    });
    return ValueListener{handle};
}

// Handles belong to the client that gave them out; an unknown one, or 0, is ignored. Erasing an
// entry that still waits is what makes the queued attach give up.
void CloudClient::StopListening(ValueListener l) {
    auto it = listeners.find(l.id);
    if (it == listeners.end()) return;
    if (it->second) backend->RemoveListener(it->second);
    listeners.erase(it);
}

}  // namespace services
