/*
 * Turns analytics events into JSON lines and supplies two services that accept them: one appends
 * to a file, the other keeps calls and events in memory for tests. Callers reach the installed one
 * through Current, which builds the file-writing one when the slot is empty. Each service guards
 * its changing state with its own mutex, but the answer to a dependency check runs with that mutex
 * released, so the callback may call back into the service.
 */
#include "services/analytics/AnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace services {

std::string AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["event"] = name;
    // The explicit array makes an event without parameters print "params":[]. Numbers are doubles,
    // so event "win" with lvl = 3 gives {"event":"win","params":[["lvl",3.0]]}.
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
    if (!Slot()) Slot() = std::make_shared<EmbeddedAnalyticsService>(EmbeddedAnalyticsService::DefaultFile());
    return *Slot();
}
void IAnalyticsService::SetCurrent(std::shared_ptr<IAnalyticsService> s) { Slot() = std::move(s); }

EmbeddedAnalyticsService::EmbeddedAnalyticsService(std::string filePath) : path(std::move(filePath)) {}

std::string EmbeddedAnalyticsService::DefaultFile() {
    return (engine::Application::GetDataFolder() / "analytics.jsonl").string();
}

void EmbeddedAnalyticsService::SetFile(std::string p) {
    std::lock_guard<std::mutex> lock(mutex);
    path = std::move(p);
    // A new file gets its own failure report, even if the previous one had already used its up.
    reportedFailure = false;
}

std::string EmbeddedAnalyticsService::File() const {
    std::lock_guard<std::mutex> lock(mutex);
    return path;
}

void EmbeddedAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    // Answered on a worker thread, as the real service does, joined at the next frame's start.
    auto answer = [done] {
        if (done) done(AnalyticsDependencyStatus::Available);
    };
    // Without a world there is no frame to join at, so the thread goes to the service's own list,
    // which the destructor joins.
    if (!engine::World::HasCurrent()) {
        workers.Run(answer);
        return;
    }
    engine::World::Current().GetSystem<FrameJoinedWorkers>().Run(answer);
}

void EmbeddedAnalyticsService::LogEvent(const AnalyticsEvent& e) {
    // Serialising before taking the lock keeps other threads from waiting on it.
    std::string line = e.ToJson();
    std::lock_guard<std::mutex> lock(mutex);
    engine::Log::Debug("analytics: {}", line);
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::path file(path);
    // A bare file name has no parent to create. The error code is not checked here, since a
    // missing folder shows up as a failed open just below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Opened and closed for each event, so the line has left the stream's buffer when the call
    // returns.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        // One report per file: a full disk must not flood the log with one line per event.
        if (!reportedFailure) engine::Log::Error("analytics: cannot append to '{}'", path);
        reportedFailure = true;
        return;
    }
    out << line << '\n';
}

void FakeAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    AnalyticsDependencyStatus s;
    Delivery how;
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back("CheckAndFixDependencies");
        s = status;
        how = delivery;
        if (how == Delivery::Never) {
            // Only one check can be held: a second one replaces the callback of the first.
            pending = std::move(done);
            return;
        }
    }
    // Runs after the lock is released, because the mutex is not recursive and a callback that
    // calls LogEvent or Events would lock it again.
    Deliver(how, [done, s] {
        if (done) done(s);
    }, workers);
}

void FakeAnalyticsService::CompletePendingCheck() {
    std::function<void(AnalyticsDependencyStatus)> fn;
    AnalyticsDependencyStatus s;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The swap empties the held callback, so a second completion does nothing. The status is
        // read now rather than when the check began, which lets a test change it in between.
        fn.swap(pending);
        s = status;
    }
    if (fn) fn(s);
}

AnalyticsApp FakeAnalyticsService::DefaultInstance() {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back("DefaultInstance");
    return {"fake"};
}

void FakeAnalyticsService::LogEvent(const AnalyticsEvent& e) {
    std::lock_guard<std::mutex> lock(mutex);
    // With keepEvents off neither the call nor the event is recorded, so Calls has no "LogEvent"
    // entry either.
    if (!keepEvents) return;
    calls.push_back("LogEvent " + e.name);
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

std::vector<std::string> FakeAnalyticsService::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

int FakeAnalyticsService::Checks() const {
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    for (auto& c : calls) n += c == "CheckAndFixDependencies";
    return n;
}

// Forgets the recorded history only; a held check, the status and the delivery stay as they were.
void FakeAnalyticsService::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    events.clear();
    calls.clear();
}

}  // namespace services
