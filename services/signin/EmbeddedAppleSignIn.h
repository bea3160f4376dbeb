#pragma once
// The Apple plugin that `scripts/run` uses: logs in as the local test identity kept in the
// data folder; its identity token carries the nonce it was given.
#include <string>

#include "services/signin/AppleSignIn.h"

namespace services {

class EmbeddedAppleSignIn : public AppleSignIn {
public:
    explicit EmbeddedAppleSignIn(std::string dataFolder, bool supported = true);
    bool IsCurrentPlatformSupported() const override { return supported; }
    void LoginWithAppleId(const AppleAuthLoginArgs& args, std::function<void(const AppleIdCredential&)> onSuccess,
                          std::function<void(const AppleError&)> onError) override;

private:
    std::string folder;
    bool supported;
};

}  // namespace services
