#pragma once
// Sign-in plugins for tests. Each answers its calls from a script: outcomes queued with
// Script() are used one per call, then the default outcome. Successful answers carry an
// identity token the cloud (embedded or double) accepts for the double's subject.
#include <deque>
#include <string>
#include <vector>

#include "services/signin/AppleSignIn.h"
#include "services/signin/GoogleSignIn.h"

namespace services {

enum class SignInOutcome { Succeed, Cancel, Fail, NoToken };

struct ScriptedSignIn {
    SignInOutcome outcome = SignInOutcome::Succeed;
    std::string text;  // Fail: the failure's text
};

class GoogleSignInDouble : public GoogleSignIn {
public:
    GoogleSignInDouble();
    void SignIn(GoogleSignInFn onDone) override;

    void Script(SignInOutcome outcome, std::string text = {}) { script.push_back({outcome, std::move(text)}); }
    void SetDefault(SignInOutcome outcome, std::string text = {}) { fallback = {outcome, std::move(text)}; }
    // The account the successful answers are for.
    void SetAccount(std::string subject, std::string email = {}, std::string name = {});

    int SignInCount() const { return signIns; }
    const std::string& Subject() const { return subject; }

private:
    std::deque<ScriptedSignIn> script;
    ScriptedSignIn fallback;
    std::string subject = "google-test-account", email = "tester@google.test", name = "Google Tester";
    int signIns = 0;
};

class AppleSignInDouble : public AppleSignIn {
public:
    explicit AppleSignInDouble(bool supported = true) : supported(supported) {}
    bool IsCurrentPlatformSupported() const override { return supported; }
    void SetSupported(bool s) { supported = s; }
    void LoginWithAppleId(const AppleAuthLoginArgs& args, std::function<void(const AppleIdCredential&)> onSuccess,
                          std::function<void(const AppleError&)> onError) override;

    void Script(SignInOutcome outcome, std::string text = {}) { script.push_back({outcome, std::move(text)}); }
    void SetDefault(SignInOutcome outcome, std::string text = {}) { fallback = {outcome, std::move(text)}; }
    void SetAccount(std::string subject, std::string email = {});

    const std::vector<AppleAuthLoginArgs>& Logins() const { return logins; }
    const std::string& Subject() const { return subject; }

private:
    bool supported;
    std::deque<ScriptedSignIn> script;
    ScriptedSignIn fallback;
    std::string subject = "apple-test-account", email = "tester@apple.test";
    std::vector<AppleAuthLoginArgs> logins;
};

}  // namespace services
