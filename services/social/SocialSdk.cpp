#include "services/social/SocialSdk.h"

#include <stdexcept>

#include "engine/core/Log.h"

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

void EmbeddedSocialSdk::ActivateApp() { engine::Log::Debug("social: app activated"); }

void FakeSocialSdk::Record(std::string call) const {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeSocialSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

bool FakeSocialSdk::IsInitialized() const {
    Record("IsInitialized");
    return initialized;
}

void FakeSocialSdk::Init(std::function<void()> onInitialized) {
    Record("Init");
    if (throwOnInit) throw std::runtime_error("social SDK failed to start");
    auto complete = [this, onInitialized] {
        initialized = initSucceeds;
        if (onInitialized) onInitialized();
    };
    if (delivery == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        pending = std::move(complete);
        return;
    }
    Deliver(delivery, std::move(complete), workers);
}

void FakeSocialSdk::CompletePendingInit() {
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fn.swap(pending);
    }
    if (fn) fn();
}

}  // namespace services
