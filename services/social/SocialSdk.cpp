#include "services/social/SocialSdk.h"

#include <stdexcept>

namespace services {

namespace {
std::shared_ptr<ISocialSdk>& Slot() {
    static std::shared_ptr<ISocialSdk> s;
    return s;
}
}  // namespace

ISocialSdk& ISocialSdk::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedSocialSdk>();
    return *Slot();
}
void ISocialSdk::SetCurrent(std::shared_ptr<ISocialSdk> s) { Slot() = std::move(s); }

void EmbeddedSocialSdk::Init(std::function<void()> onInitialized) {
    initialized = true;
    if (onInitialized) onInitialized();
}

void FakeSocialSdk::Init(std::function<void()> onInitialized) {
    calls.push_back("Init");
    if (throwOnInit) throw std::runtime_error("social SDK failed to start");
    Deliver(delivery, [this, onInitialized] {
        initialized = initSucceeds;
        if (onInitialized) onInitialized();
    }, workers);
}

}  // namespace services
