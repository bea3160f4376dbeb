#include "services/signin/SignInDoubles.h"

#include "services/cloud/CloudTypes.h"
#include "services/cloud/IdentityToken.h"

namespace services {

namespace {
ScriptedSignIn Next(std::deque<ScriptedSignIn>& script, const ScriptedSignIn& fallback) {
    if (script.empty()) return fallback;
    ScriptedSignIn s = script.front();
    script.pop_front();
    return s;
}
}  // namespace

GoogleSignInDouble::GoogleSignInDouble() = default;

void GoogleSignInDouble::SetAccount(std::string s, std::string e, std::string n) {
    subject = std::move(s);
    email = std::move(e);
    name = std::move(n);
}

void GoogleSignInDouble::SignIn(GoogleSignInFn onDone) {
    ++signIns;
    const ScriptedSignIn s = Next(script, fallback);
    if (auto error = ConfigurationError()) {
        Answer(std::move(onDone), Completion::Failure(*error));
        return;
    }
    switch (s.outcome) {
        case SignInOutcome::Cancel: Answer(std::move(onDone), Completion::Cancel()); return;
        case SignInOutcome::Fail: Answer(std::move(onDone), Completion::Failure(s.text)); return;
        case SignInOutcome::Succeed:
        case SignInOutcome::NoToken: break;
    }
    GoogleSignInUser user{subject, configuration->requestEmail ? email : std::string(), name, {}};
    if (s.outcome == SignInOutcome::Succeed && configuration->requestIdToken)
        user.idToken =
            IdentityToken{GoogleAuthProvider::kProviderId, subject, user.email, name, configuration->webClientId, {}}
                .Encode();
    Answer(std::move(onDone), Result<GoogleSignInUser>(Completion::Success(), std::move(user)));
}

void AppleSignInDouble::SetAccount(std::string s, std::string e) {
    subject = std::move(s);
    email = std::move(e);
}

void AppleSignInDouble::LoginWithAppleId(const AppleAuthLoginArgs& args,
                                         std::function<void(const AppleIdCredential&)> onSuccess,
                                         std::function<void(const AppleError&)> onError) {
    logins.push_back(args);
    const ScriptedSignIn s = Next(script, fallback);
    auto fail = [&](AppleError e) {
        Answer([onError, e] {
            if (onError) onError(e);
        });
    };
    if (!supported) return fail({AppleError::kNotHandled, "Sign in with Apple is not supported on this platform."});
    if (s.outcome == SignInOutcome::Cancel) return fail({AppleError::kCanceled, "The user canceled the authorization."});
    if (s.outcome == SignInOutcome::Fail) return fail({AppleError::kFailed, s.text});
    AppleIdCredential c;
    c.user = subject;
    c.state = args.state;
    if (args.options & AppleLoginIncludeEmail) c.email = email;
    if (s.outcome == SignInOutcome::Succeed)
        c.identityToken = ToBytes(
            IdentityToken{OAuthProvider::kAppleProviderId, subject, c.email, {}, "test.app", args.nonce}.Encode());
    c.authorizationCode = ToBytes("test-authorization-code");
    Answer([onSuccess, c] {
        if (onSuccess) onSuccess(c);
    });
}

}  // namespace services
