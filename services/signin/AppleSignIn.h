#pragma once
// The Apple sign-in plugin's manager: tells whether this platform supports Sign in with
// Apple and logs in with an Apple id. Answers are kept until the manager's Update, which
// its owner calls every frame; they are never given inside the login call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

enum AppleLoginOptions : int { AppleLoginNone = 0, AppleLoginIncludeEmail = 1, AppleLoginIncludeFullName = 2 };

struct AppleAuthLoginArgs {
    int options = AppleLoginNone;
    std::string nonce;  // carried into the identity token as given
    std::string state;
};

struct AppleIdCredential {
    std::string user;
    std::vector<uint8_t> identityToken;      // UTF-8 text of the token
    std::vector<uint8_t> authorizationCode;  // UTF-8 text
    std::string email;
    std::string fullName;
    std::string state;
};

struct AppleError {
    // As the platform numbers them: 1000 unknown, 1001 cancelled, 1002 invalid response,
    // 1003 not handled, 1004 failed.
    int code = 1000;
    std::string description;
    static constexpr int kUnknown = 1000, kCanceled = 1001, kInvalidResponse = 1002, kNotHandled = 1003,
                         kFailed = 1004;
};

class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;

    // The plugin chosen at start-up; without one, an embedded plugin in memory (one error).
    static std::shared_ptr<AppleSignIn> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<AppleSignIn> plugin);

    virtual bool IsCurrentPlatformSupported() const = 0;
    virtual void LoginWithAppleId(const AppleAuthLoginArgs& args, std::function<void(const AppleIdCredential&)> onSuccess,
                                  std::function<void(const AppleError&)> onError) = 0;

    // Delivers the answers that arrived before this call.
    void Update();
    size_t PendingAnswers() const { return answers.size(); }

protected:
    void Answer(std::function<void()> deliver) { answers.push_back(std::move(deliver)); }

private:
    std::vector<std::function<void()>> answers;
};

std::vector<uint8_t> ToBytes(const std::string& text);
std::string FromBytes(const std::vector<uint8_t>& bytes);

}  // namespace services
