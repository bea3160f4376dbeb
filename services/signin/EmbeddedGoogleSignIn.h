#pragma once
// The Google plugin that `scripts/run` uses: no picker; it signs in as the local test
// identity kept in the data folder, with an id token the embedded cloud accepts.
#include <string>

#include "services/signin/GoogleSignIn.h"

namespace services {

class EmbeddedGoogleSignIn : public GoogleSignIn {
public:
    explicit EmbeddedGoogleSignIn(std::string dataFolder);
    void SignIn(GoogleSignInFn onDone) override;

private:
    std::string folder;
};

}  // namespace services
