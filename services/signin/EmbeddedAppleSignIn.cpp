#include "services/signin/EmbeddedAppleSignIn.h"

#include "services/cloud/CloudBackend.h"
#include "services/cloud/CloudTypes.h"
#include "services/cloud/IdentityToken.h"
#include "services/signin/LocalIdentity.h"

namespace services {

EmbeddedAppleSignIn::EmbeddedAppleSignIn(std::string dataFolder, bool s) : folder(std::move(dataFolder)), supported(s) {}

void EmbeddedAppleSignIn::LoginWithAppleId(const AppleAuthLoginArgs& args,
                                           std::function<void(const AppleIdCredential&)> onSuccess,
                                           std::function<void(const AppleError&)> onError) {
    if (!supported) {
        Answer([onError] {
            if (onError) onError({AppleError::kNotHandled, "Sign in with Apple is not supported on this platform."});
        });
        return;
    }
    const LocalIdentity id = LocalIdentity::Load(folder, "apple");
    AppleIdCredential c;
    c.user = id.subject;
    c.state = args.state;
    if (args.options & AppleLoginIncludeEmail) c.email = id.email;
    if (args.options & AppleLoginIncludeFullName) c.fullName = id.name;
    c.identityToken = ToBytes(
        IdentityToken{OAuthProvider::kAppleProviderId, id.subject, c.email, c.fullName, "local.app", args.nonce}.Encode());
    c.authorizationCode = ToBytes("code-" + MakeCloudUserId());
    Answer([onSuccess, c] {
        if (onSuccess) onSuccess(c);
    });
}

}  // namespace services
