#include "services/signin/EmbeddedGoogleSignIn.h"

#include "services/cloud/IdentityToken.h"
#include "services/signin/LocalIdentity.h"

namespace services {

EmbeddedGoogleSignIn::EmbeddedGoogleSignIn(std::string dataFolder) : folder(std::move(dataFolder)) {}

void EmbeddedGoogleSignIn::SignIn(GoogleSignInFn onDone) {
    if (auto error = ConfigurationError()) {
        Answer(std::move(onDone), Completion::Failure(*error));
        return;
    }
    const LocalIdentity id = LocalIdentity::Load(folder, "google");
    GoogleSignInUser user;
    user.userId = id.subject;
    user.displayName = id.name;
    if (configuration->requestEmail) user.email = id.email;
    if (configuration->requestIdToken)
        user.idToken = IdentityToken{GoogleAuthProvider::kProviderId, id.subject, user.email, id.name,
                                     configuration->webClientId, {}}
                           .Encode();
    Answer(std::move(onDone), Result<GoogleSignInUser>(Completion::Success(), std::move(user)));
}

}  // namespace services
