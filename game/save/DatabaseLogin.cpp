// The cloud manager's sign-in half: guest, Google and Apple sign-in, linking a Google or
// Apple account to the current one, and the Apple nonce.
#include "engine/core/Log.h"
#include "game/save/AlertManager.h"
#include "game/save/DatabaseManager.h"
#include "services/crypto/Crypto.h"
#include "services/signin/GoogleSignIn.h"

using namespace engine;

namespace {

// Without an AlertManager the alert is only logged, and the caller carries on to its own cancel
// handling.
void ShowAlert(AlertType type) {
    if (AlertManager* alert = AlertManager::Instance()) alert->ShowAlert(type);
    else Log::Error("[DB] no AlertManager in the scene; the alert {} cannot show", AlertTypeName(type));
}

// A missing getter, a missing id and an empty id all come back as an empty optional, so callers
// have one case to test.
std::optional<std::string> StoredUserId() {
    const SaveAccount& account = DatabaseManager::Account();
    std::optional<std::string> id = account.getUserID ? account.getUserID() : std::nullopt;
    if (id && id->empty()) id.reset();
    return id;
}

}  // namespace

// True only if the user signed in now is the stored one. No stored id, a cloud that is not ready,
// nobody signed in or a different user all give false, which sends the caller to a new sign-in.
bool DatabaseManager::StoredUserSignedIn(const std::optional<std::string>& stored) const {
    if (!stored || !cloudAuth) return false;
    const std::optional<services::CloudUser> current = cloudAuth->CurrentUser();
    return current && current->userId == *stored;
}

void DatabaseManager::LoginGuest() {
    if (!cloudAuth) {
        Log::Error("[DB] LoginGuest: the cloud is not ready");
        onCancel();
        return;
    }
    const std::optional<std::string> stored = StoredUserId();
    if (StoredUserSignedIn(stored)) {
        // No sign-in is needed, so this skips Login and leaves the stored id and login type as
        // they are.
        LoadUserData();
        return;
    }
    // A stored id whose account this device no longer holds would read (and then write)
    // a node that is not ours.
    if (stored) Log::Warning("[DB] The stored user {} is not signed in on this device; signing in again", *stored);
    // The answer arrives later, when the manager may be gone. The callback therefore holds a Ref
    // and tests it, as the other callbacks here do.
    Ref<DatabaseManager> self(this);
    cloudAuth->SignInAnonymouslyAsync([self](const services::Result<services::CloudUser>& task) {
        if (DatabaseManager* m = self.Get()) m->GuestLogin(task);
    });
}

void DatabaseManager::LoginGoogle(bool fastSign) {
    LoginWithPicker("LoginGoogle", fastSign, LoginType::GOOGLE, &DatabaseManager::GoogleSign);
}

void DatabaseManager::LoginApple(bool fastSign) {
    LoginWithPicker("LoginApple", fastSign, LoginType::APPLE, &DatabaseManager::AppleSign);
}

void DatabaseManager::LoginGoogle(bool fastSign, Action cancel, Component* owner) {
    // Set before the login starts, because the login can fail at once and call onCancel before
    // returning.
    onCancel.Set(std::move(cancel), owner);
    LoginGoogle(fastSign);
}

void DatabaseManager::LoginApple(bool fastSign, Action cancel, Component* owner) {
    onCancel.Set(std::move(cancel), owner);
    LoginApple(fastSign);
}

// The common path of Google and Apple sign-in. With fastSign, a stored user who is still signed in
// goes straight to loading; without it the picker opens in any case. The picker hands a credential
// to SignInWith, whose answer ends in Login; if it gets none, it calls onCancel itself.
void DatabaseManager::LoginWithPicker(const char* what, bool fastSign, LoginType type, Picker pick) {
    if (!cloudAuth) {
        Log::Error("[DB] {}: the cloud is not ready", what);
        onCancel();
        return;
    }
    const std::optional<std::string> stored = StoredUserId();
    if (fastSign && StoredUserSignedIn(stored)) {
        LoadUserData();
        return;
    }
    if (fastSign && stored) Log::Warning("[DB] The stored user {} is not signed in on this device; signing in again", *stored);
    Ref<DatabaseManager> self(this);
    (this->*pick)([self, type](const services::Credential& credential) {
        if (DatabaseManager* m = self.Get()) m->SignInWith(credential, type);
    });
}

void DatabaseManager::SignInWith(const services::Credential& credential, LoginType type) {
    Ref<DatabaseManager> self(this);
    cloudAuth->SignInWithCredentialAsync(credential, [self, type](const services::Result<services::CloudUser>& task) {
        if (DatabaseManager* m = self.Get()) m->Login(task, type);
    });
}

void DatabaseManager::GuestLogin(const services::Result<services::CloudUser>& task) { Login(task, LoginType::GUEST); }

// Guest, Google and Apple sign-in all end here. A cancel calls onCancel alone; an error or an
// empty user id also shows an alert. Success stores the id and login type before the user data is
// loaded.
void DatabaseManager::Login(const services::Result<services::CloudUser>& task, LoginType type) {
    if (task.IsCanceled()) {
        Log::Warning("[DB] SignIn was canceled.");
        onCancel();
        return;
    }
    if (task.IsFaulted()) {
        Log::Error("[DB] SignIn encountered an error: {}", task.error);
        ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR);
        onCancel();
        return;
    }
    const services::CloudUser& user = task.value;
    // An empty id would read back as no stored user in StoredUserId, so it is refused before
    // anything is written.
    if (user.userId.empty()) {
        Log::Error("[DB] SignIn answered without a user id; nothing is stored");
        ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR);
        onCancel();
        return;
    }
    Log::Info("[DB] User signed in successfully: {} ({})", user.displayName, user.userId);
    const SaveAccount& account = Account();
    // StoredUserSignedIn compares against this id at the next login, which is how that login can
    // skip the sign-in.
    if (account.setUserID) account.setUserID(user.userId);
    if (account.setLoginType) account.setLoginType(type);
    LoadUserData();
}

void DatabaseManager::LinkGoogle(Action cancel, Action link, Component* owner) {
    LinkWithPicker("LinkGoogle", std::move(cancel), std::move(link), owner, LoginType::GOOGLE, &DatabaseManager::GoogleSign);
}

void DatabaseManager::LinkApple(Action cancel, Action link, Component* owner) {
    LinkWithPicker("LinkApple", std::move(cancel), std::move(link), owner, LoginType::APPLE, &DatabaseManager::AppleSign);
}

// Runs the same pickers as sign-in, but ends in Link instead of Login. The caller hears back
// through onCancel or onLink.
void DatabaseManager::LinkWithPicker(const char* what, Action cancel, Action link, Component* owner, LoginType type,
                                     Picker pick) {
    // Both callbacks are in place before the first exit, so a cloud that is not ready is reported
    // to this caller.
    onCancel.Set(std::move(cancel), owner);
    onLink.Set(std::move(link), owner);
    if (!cloudAuth) {
        Log::Error("[DB] {}: the cloud is not ready", what);
        onCancel();
        return;
    }
    Ref<DatabaseManager> self(this);
    (this->*pick)([self, type](const services::Credential& credential) {
        DatabaseManager* m = self.Get();
        if (!m) return;
        // Adds the credential to the account signed in now instead of signing in with it. This is
        // a second wait, so the manager is tested again when the answer comes.
        m->cloudAuth->LinkWithCredentialAsync(credential, [self, type](const services::Result<services::CloudUser>& task) {
            if (DatabaseManager* m2 = self.Get()) m2->Link(task, type);
        });
    });
}

void DatabaseManager::Link(const services::Result<services::CloudUser>& task, LoginType type) {
    // The settings screen keeps its link buttons off until it hears back, either way.
    if (task.IsCanceled()) {
        Log::Warning("[DB] Link was canceled.");
        onCancel();
        return;
    }
    if (task.IsFaulted()) {
        Log::Error("[DB] Link encountered an error: {}", task.error);
        ShowAlert(AlertType::DATABASE_LINK_ERROR);
        onCancel();
        return;
    }
    const SaveAccount& account = Account();
    if (account.setUserID) account.setUserID(task.value.userId);
    if (account.setLoginType) account.setLoginType(type);
    // Unlike Login, no load of the user data follows.
    onLink();
}

// While the manager lives, an answer from Google leads either to the credential callback or to
// onCancel, not both. LoginWithPicker and LinkWithPicker rely on this and handle no picker failure
// themselves.
void DatabaseManager::GoogleSign(CredentialFn credential) {
    std::shared_ptr<services::GoogleSignIn> google = services::GoogleSignIn::DefaultInstance();
    // The instance is shared, so it is configured once and later calls keep that configuration.
    if (!google->Configuration()) {
        services::GoogleSignInConfiguration c;
        c.webClientId = GOOGLE_WEB_CLIENT_ID();
        c.requestEmail = true;
        // The credential is built from the id token alone, so without this request there would be
        // nothing to sign in with.
        c.requestIdToken = true;
        c.useGameSignIn = false;
        google->SetConfiguration(std::move(c));
    }
    Ref<DatabaseManager> self(this);
    google->SignIn([self, credential = std::move(credential)](const services::Result<services::GoogleSignInUser>& r) {
        DatabaseManager* m = self.Get();
        if (!m) return;
        if (r.IsCanceled()) {
            m->onCancel();
            Log::Warning("[DB] GoogleSignIn was canceled.");
            return;
        }
        if (r.IsFaulted()) {
            m->onCancel();
            Log::Error("[DB] GoogleSignIn encountered an error: {}", r.error);
            return;
        }
        if (r.value.idToken.empty()) {
            Log::Error("[DB] GoogleSignIn answered without an id token; nothing is signed in");
            ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR);
            m->onCancel();
            return;
        }
        credential(services::GoogleAuthProvider::GetCredential(r.value.idToken));
    });
}

// Apple receives the hash of a fresh nonce, and the credential carries the raw one. The auth
// service can then hash the raw value and match it with the nonce inside the token, which ties the
// token to this request.
void DatabaseManager::AppleSign(CredentialFn credential) {
    if (!appleAuthManager) {
        Log::Error("[DB] Apple sign-in is not supported on this platform");
        onCancel();
        return;
    }
    const std::string rawNonce = GenerateRandomString(32);
    // Empty means the random source failed, which is already logged; the sign-in stops instead of
    // going on without a nonce.
    if (rawNonce.empty()) {
        onCancel();
        return;
    }
    services::AppleAuthLoginArgs args;
    args.options = services::AppleLoginIncludeEmail;
    args.nonce = GenerateSHA256NonceFromRawNonce(rawNonce);
    Ref<DatabaseManager> self(this);
    appleAuthManager->LoginWithAppleId(
        args,
        [self, rawNonce, credential](const services::AppleIdCredential& apple) {
            DatabaseManager* m = self.Get();
            if (!m) return;
            const std::string idToken = services::FromBytes(apple.identityToken);
            const std::string accessToken = services::FromBytes(apple.authorizationCode);
            if (idToken.empty()) {
                Log::Error("[DB] AppleSignIn answered without an identity token; nothing is signed in");
                ShowAlert(AlertType::DATABASE_UNKNOWN_ERROR);
                m->onCancel();
                return;
            }
            // Must carry the same rawNonce whose hash went out in args, or the two will not match.
            credential(services::OAuthProvider::GetCredential(services::OAuthProvider::kAppleProviderId, idToken,
                                                              rawNonce, accessToken));
        },
        [self](const services::AppleError& error) {
            DatabaseManager* m = self.Get();
            if (!m) return;
            // Cancels and failures arrive through this one callback, so both are logged as a
            // warning and show no alert.
            Log::Warning("[DB] AppleSignIn ended without a credential ({}): {}", error.code, error.description);
            m->onCancel();
        });
}

// Draws random bytes and keeps those below the size of the charset, each as an index into it.
// Dropping the rest, instead of folding them in with a remainder, keeps each position in the
// charset equally likely. The result has exactly the asked length, or is empty for a length of 0
// or less or a failed source.
std::string DatabaseManager::GenerateRandomString(int length) {
    std::string result;
    if (length <= 0) return result;
    const size_t wanted = static_cast<size_t>(length);
    result.reserve(wanted);
    // Groups of 16 bytes walked in drawing order. A quarter of the bytes fall in the
    // alphabet, so several groups are drawn with one call of the source: each call costs
    // far more than its bytes.
    constexpr size_t kGroup = 16;
    // For a length of 32 this is (128 + 32) / 16 = 10 groups, or 160 bytes, of which about 40 are
    // usable. A draw that falls short is made up by another pass of the loop.
    const size_t groups = (wanted * 4 + 2 * kGroup) / kGroup;
    std::vector<uint8_t> bytes(groups * kGroup);
    while (result.size() < wanted) {
        if (!services::Crypto::RandomBytes(bytes.data(), bytes.size())) {
            Log::Error("[DB] GenerateRandomString: the secure random source failed; no nonce is made");
            // Characters gathered by earlier passes are dropped too, so a caller never gets a
            // shortened nonce.
            return {};
        }
        for (uint8_t b : bytes) {
            if (result.size() == wanted) break;
            if (b < NONCE_CHARSET.size()) result.push_back(NONCE_CHARSET[b]);
        }
    }
    return result;
}

// Gives the digest as 64 hex characters, not as raw bytes.
std::string DatabaseManager::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return services::Crypto::Sha256Hex(rawNonce);
}
