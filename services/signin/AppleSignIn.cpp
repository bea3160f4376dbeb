#include "services/signin/AppleSignIn.h"

#include "engine/core/Log.h"
#include "services/signin/EmbeddedAppleSignIn.h"

namespace services {

namespace {
std::shared_ptr<AppleSignIn>& Slot() {
    static std::shared_ptr<AppleSignIn> plugin;
    return plugin;
}
}  // namespace

std::shared_ptr<AppleSignIn> AppleSignIn::DefaultInstance() {
    if (!Slot()) {
        engine::Log::Error("AppleSignIn: no plugin was installed at start-up; using one in memory");
        Slot() = std::make_shared<EmbeddedAppleSignIn>(std::string());
    }
    return Slot();
}

void AppleSignIn::SetDefaultInstance(std::shared_ptr<AppleSignIn> plugin) { Slot() = std::move(plugin); }

void AppleSignIn::Update() {
    // Answers queued by the callbacks run here wait for the next Update.
    std::vector<std::function<void()>> due;
    due.swap(answers);
    for (auto& deliver : due) {
        try {
            deliver();
        } catch (const std::exception& e) {
            engine::Log::Exception("Apple sign-in answer", e);
        } catch (...) {
            engine::Log::Exception("Apple sign-in answer");
        }
    }
}

std::vector<uint8_t> ToBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
std::string FromBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace services
