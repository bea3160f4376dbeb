#include "services/analytics/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus s) {
    switch (s) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case AnalyticsDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case AnalyticsDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

std::string AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["event"] = name;
    j["params"] = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        if (auto* s = std::get_if<std::string>(&p.value)) {
            j["params"].push_back({p.name, *s});
        } else {
            j["params"].push_back({p.name, std::get<double>(p.value)});
        }
    }
    return j.dump();
}

namespace {
std::shared_ptr<IAnalyticsService>& Slot() {
    static std::shared_ptr<IAnalyticsService> s;
    return s;
}
}  // namespace

IAnalyticsService& IAnalyticsService::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedAnalyticsService>();
    return *Slot();
}
void IAnalyticsService::SetCurrent(std::shared_ptr<IAnalyticsService> s) { Slot() = std::move(s); }

EmbeddedAnalyticsService::EmbeddedAnalyticsService(std::string filePath) : path(std::move(filePath)) {}

void EmbeddedAnalyticsService::SetFile(std::string p) {
    std::lock_guard<std::mutex> lock(mutex);
    path = std::move(p);
}

void EmbeddedAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    workers.Run([done] {
        if (done) done(AnalyticsDependencyStatus::Available);
    });
}

void EmbeddedAnalyticsService::LogEvent(const AnalyticsEvent& e) {
    std::lock_guard<std::mutex> lock(mutex);
    engine::Log::Debug("analytics: {}", e.ToJson());
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out) {
        engine::Log::Error("analytics: cannot append to '{}'", path);
        return;
    }
    out << e.ToJson() << '\n';
}

void FakeAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    ++checks;
    if (delivery == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        pending = std::move(done);
        return;
    }
    AnalyticsDependencyStatus s = status;
    Deliver(delivery, [done, s] {
        if (done) done(s);
    }, workers);
}

void FakeAnalyticsService::CompletePendingCheck() {
    std::function<void(AnalyticsDependencyStatus)> fn;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fn.swap(pending);
    }
    if (fn) fn(status);
}

void FakeAnalyticsService::LogEvent(const AnalyticsEvent& e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
}

std::vector<AnalyticsEvent> FakeAnalyticsService::Events() const {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
}

std::vector<std::string> FakeAnalyticsService::EventNames() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e.name);
    return names;
}

void FakeAnalyticsService::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    events.clear();
}

}  // namespace services
