#include "services/signin/GoogleSignIn.h"

#include "engine/core/Log.h"
#include "services/cloud/CloudDispatcher.h"
#include "services/signin/EmbeddedGoogleSignIn.h"

namespace services {

namespace {
std::shared_ptr<GoogleSignIn>& Slot() {
    static std::shared_ptr<GoogleSignIn> plugin;
    return plugin;
}
}  // namespace

std::shared_ptr<GoogleSignIn> GoogleSignIn::DefaultInstance() {
    if (!Slot()) {
        engine::Log::Error("GoogleSignIn: no plugin was installed at start-up; using one in memory");
        Slot() = std::make_shared<EmbeddedGoogleSignIn>(std::string());
    }
    return Slot();
}

void GoogleSignIn::SetDefaultInstance(std::shared_ptr<GoogleSignIn> plugin) { Slot() = std::move(plugin); }

GoogleSignIn::GoogleSignIn() : lane(CloudDispatcher::NewLane()) {}

void GoogleSignIn::Answer(GoogleSignInFn onDone, Result<GoogleSignInUser> answer) {
    CloudDispatcher* dispatcher = CloudDispatcher::Current();
    if (!dispatcher || !onDone) return;
    dispatcher->Post(lane, [onDone = std::move(onDone), answer = std::move(answer)] { onDone(answer); });
}

std::optional<std::string> GoogleSignIn::ConfigurationError() const {
    if (!configuration) return "Google sign-in is not configured: set a configuration with the web client id first.";
    if (configuration->webClientId.empty()) return "DEVELOPER_ERROR: the configuration has no web client id.";
    return std::nullopt;
}

}  // namespace services
