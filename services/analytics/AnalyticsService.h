#pragma once
// The analytics service: a dependency check that completes off the main thread with a
// status, then events by name with ordered parameters (text or number) and an app-open
// event. The embedded default appends each event as one JSON line to a file, so a person can
// read what the game reported.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "services/common/Delivery.h"

namespace services {

enum class AnalyticsDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus s);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::string ToJson() const;  // {"event":"...","params":[["name","value"],...]}
};

inline constexpr const char* kAppOpenEvent = "app_open";

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // `done` runs once with the status, on a thread of the service's choosing.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) = 0;
    virtual void LogEvent(const AnalyticsEvent& e) = 0;

    static IAnalyticsService& Current();
    static void SetCurrent(std::shared_ptr<IAnalyticsService> service);
};

// Appends events to a JSON-lines file (none when the path is empty); the check completes on
// a worker thread at once with Available.
class EmbeddedAnalyticsService : public IAnalyticsService {
public:
    explicit EmbeddedAnalyticsService(std::string filePath = {});
    ~EmbeddedAnalyticsService() override { workers.JoinAll(); }
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) override;
    void LogEvent(const AnalyticsEvent& e) override;
    void SetFile(std::string path);

private:
    std::mutex mutex;
    std::string path;
    WorkerThreads workers;
};

// Records every event in order; the check's status and delivery are a test's choice.
class FakeAnalyticsService : public IAnalyticsService {
public:
    ~FakeAnalyticsService() override { workers.JoinAll(); }
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) override;
    void LogEvent(const AnalyticsEvent& e) override;
    // Completes a check held with Delivery::Never.
    void CompletePendingCheck();
    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> EventNames() const;
    void Clear();

    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
    Delivery delivery = Delivery::WorkerThread;
    int checks = 0;

private:
    mutable std::mutex mutex;
    std::vector<AnalyticsEvent> events;
    std::function<void(AnalyticsDependencyStatus)> pending;
    WorkerThreads workers;
};

}  // namespace services
