/*
 * Supplies the backends behind the attribution component: one writes debug lines, the other stores
 * what it is told for tests. The component looks up Current on each call, so a backend installed
 * with SetCurrent receives calls from the next one onwards.
 */
#include "services/attribution/AttributionSdk.h"

#include "engine/core/Log.h"

namespace services {

namespace {
std::shared_ptr<IAttributionBackend>& Slot() {
    static std::shared_ptr<IAttributionBackend> b;
    return b;
}
}  // namespace

IAttributionBackend& IAttributionBackend::Current() {
    // The default is built only when the slot is empty, which includes after SetCurrent(nullptr).
    if (!Slot()) Slot() = std::make_shared<EmbeddedAttributionBackend>();
    return *Slot();
}
void IAttributionBackend::SetCurrent(std::shared_ptr<IAttributionBackend> b) { Slot() = std::move(b); }

// The keys are secrets: never logged.
void EmbeddedAttributionBackend::Initialize(const std::string&, const std::string&) {
    engine::Log::Debug("attribution: initialised");
}
void EmbeddedAttributionBackend::RegisterAppForAdNetworkAttribution() { engine::Log::Debug("attribution: registered"); }
void EmbeddedAttributionBackend::TrackAdRevenue(const AdRevenueRecord& r) {
    engine::Log::Debug("attribution: revenue {} {} {}", r.adUnitId, r.amount, r.currency);
}
void EmbeddedAttributionBackend::TrackCustomEvent(const std::string& name) {
    engine::Log::Debug("attribution: event {}", name);
}

// The credentials go into their own fields for a test to compare, while the call list gets the
// bare word "Initialize".
void FakeAttributionBackend::Initialize(const std::string& k, const std::string& s) {
    std::lock_guard<std::mutex> lock(mutex);
    apiKey = k;
    secret = s;
    calls.push_back("Initialize");
}
void FakeAttributionBackend::RegisterAppForAdNetworkAttribution() {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back("Register");
}
void FakeAttributionBackend::TrackAdRevenue(const AdRevenueRecord& r) {
    std::lock_guard<std::mutex> lock(mutex);
    // Both lists grow under one lock, so the nth "Revenue" entry matches the nth record. Unit "a1"
    // adds "Revenue a1" here and the full record below.
    calls.push_back("Revenue " + r.adUnitId);
    revenues.push_back(r);
}
void FakeAttributionBackend::TrackCustomEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back("Event " + name);
    events.push_back(name);
}
// Returns a copy made under the lock, so a test can walk it while other threads go on recording.
std::vector<std::string> FakeAttributionBackend::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}
std::vector<AdRevenueRecord> FakeAttributionBackend::Revenues() const {
    std::lock_guard<std::mutex> lock(mutex);
    return revenues;
}
std::vector<std::string> FakeAttributionBackend::CustomEvents() const {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
}

}  // namespace services
