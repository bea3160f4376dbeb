#pragma once
// The Google sign-in plugin: configured once with the app's web client id, it shows the
// account picker and answers with the account's id token, a cancel or a failure. The
// answer comes on the main thread in a later frame (the cloud's dispatcher).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/cloud/CloudTypes.h"

namespace services {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool useGameSignIn = false;
};

struct GoogleSignInUser {
    std::string userId;
    std::string email;        // when the e-mail was requested
    std::string displayName;
    std::string idToken;      // when an id token was requested
};

using GoogleSignInFn = std::function<void(const Result<GoogleSignInUser>&)>;

class GoogleSignIn {
public:
    virtual ~GoogleSignIn() = default;

    // The plugin chosen at start-up; without one, an embedded plugin in memory (one error).
    static std::shared_ptr<GoogleSignIn> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<GoogleSignIn> plugin);

    const std::optional<GoogleSignInConfiguration>& Configuration() const { return configuration; }
    void SetConfiguration(GoogleSignInConfiguration c) { configuration = std::move(c); }

    virtual void SignIn(GoogleSignInFn onDone) = 0;
    virtual void SignOut() {}

protected:
    GoogleSignIn();
    // Delivers `answer` to `onDone` in a later frame.
    void Answer(GoogleSignInFn onDone, Result<GoogleSignInUser> answer);
    // The failure a sign-in gets when the plugin was not configured for id tokens.
    std::optional<std::string> ConfigurationError() const;

    std::optional<GoogleSignInConfiguration> configuration;
    uint64_t lane;
};

}  // namespace services
