#pragma once
// The analytics service: a dependency check that completes off the main thread with a
// status, an app instance, then events by name with ordered parameters (text or number) and
// an app-open event. The embedded default appends each event as one JSON line to a file in
// the data folder, so a person can read what the game reported.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "services/common/Delivery.h"
#include "services/common/DependencyStatus.h"

namespace services {

using AnalyticsDependencyStatus = DependencyStatus;
inline const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus s) { return DependencyStatusName(s); }

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // {"event":"...","params":[["name","value"],...]}: pairs, so order and repeats survive.
    std::string ToJson() const;
};

// The service's predefined app-open event name.
inline constexpr const char* kAppOpenEvent = "app_open";

// The handle the service gives once its dependencies are there.
struct AnalyticsApp {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // `done` runs once with the status, on a thread of the service's choosing.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) = 0;
    virtual AnalyticsApp DefaultInstance() = 0;
    virtual void LogEvent(const AnalyticsEvent& e) = 0;

    // The embedded default (writing to the data folder's "analytics.jsonl") unless set.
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
    AnalyticsApp DefaultInstance() override { return {"[DEFAULT]"}; }
    void LogEvent(const AnalyticsEvent& e) override;
    void SetFile(std::string path);
    std::string File() const;

    // The data folder's file the runner's default writes to.
    static std::string DefaultFile();

private:
    mutable std::mutex mutex;
    std::string path;
    bool reportedFailure = false;
    WorkerThreads workers;
};

// Records every call in order ("CheckAndFixDependencies", "DefaultInstance",
// "LogEvent <name>") and every event; the check's status and delivery are a test's choice.
// Safe from any thread.
class FakeAnalyticsService : public IAnalyticsService {
public:
    ~FakeAnalyticsService() override { workers.JoinAll(); }
    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) override;
    AnalyticsApp DefaultInstance() override;
    void LogEvent(const AnalyticsEvent& e) override;
    // Completes a check held with Delivery::Never (on the calling thread).
    void CompletePendingCheck();
    void JoinWorkers() { workers.JoinAll(); }
    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> EventNames() const;
    std::vector<std::string> Calls() const;
    int Checks() const;
    void Clear();

    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
    Delivery delivery = Delivery::WorkerThread;
    // Off for benchmarks that only need the calls to land somewhere.
    bool keepEvents = true;

private:
    mutable std::mutex mutex;
    std::vector<AnalyticsEvent> events;
    std::vector<std::string> calls;
    std::function<void(AnalyticsDependencyStatus)> pending;
    WorkerThreads workers;
};

}  // namespace services
