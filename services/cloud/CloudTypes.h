#pragma once
// Plain values the cloud SDK hands back: dependency status, the outcome of every
// asynchronous call, the signed-in user and sign-in credentials.
#include <string>
#include <utility>
#include <vector>

#include "services/common/DependencyStatus.h"

namespace services {

enum class CompletionStatus { Succeeded, Cancelled, Failed };

// How an asynchronous call ended. A failure carries its text; a cancel carries none.
struct Completion {
    CompletionStatus status = CompletionStatus::Succeeded;
    std::string error;

    bool IsCompletedSuccessfully() const { return status == CompletionStatus::Succeeded; }
    bool IsCanceled() const { return status == CompletionStatus::Cancelled; }
    bool IsFaulted() const { return status == CompletionStatus::Failed; }

    static Completion Success() { return {}; }
    static Completion Cancel() { return {CompletionStatus::Cancelled, {}}; }
    static Completion Failure(std::string text) { return {CompletionStatus::Failed, std::move(text)}; }
};

// A completion with a value; `value` is meaningful only on success.
template <class T>
struct Result : Completion {
    T value{};
    Result() = default;
    Result(Completion c) : Completion(std::move(c)) {}
    Result(Completion c, T v) : Completion(std::move(c)), value(std::move(v)) {}
};

struct CloudUser {
    std::string userId;
    std::string displayName;   // empty for a guest
    std::string email;
    bool isAnonymous = true;
    std::vector<std::string> providers;  // "google.com", "apple.com"; empty for a guest
};

// What a sign-in plugin gave, to sign in or link with. Made by the providers below.
struct Credential {
    std::string provider;
    std::string idToken;
    std::string rawNonce;
    std::string accessToken;
    bool IsValid() const { return !provider.empty(); }
};

struct GoogleAuthProvider {
    static constexpr const char* kProviderId = "google.com";
    static Credential GetCredential(std::string idToken, std::string accessToken = {}) {
        return {kProviderId, std::move(idToken), {}, std::move(accessToken)};
    }
};

struct OAuthProvider {
    static constexpr const char* kAppleProviderId = "apple.com";
    static Credential GetCredential(std::string providerId, std::string idToken, std::string rawNonce,
                                    std::string accessToken) {
        return {std::move(providerId), std::move(idToken), std::move(rawNonce), std::move(accessToken)};
    }
};

// Every call a client makes, as the test double scripts and records them.
enum class CloudOp {
    CheckDependencies,
    SignInAnonymously,
    SignInWithCredential,
    LinkWithCredential,
    DeleteUser,
    Read,
    Write,
    Listen,
};
const char* CloudOpName(CloudOp op);

}  // namespace services
