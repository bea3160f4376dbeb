#pragma once
// The SDK's front of the analytics service. Events asked for before the service is ready
// wait in a queue and are sent in order right after the app-open event. Start-up cannot hang
// on it: when the SDK has not started 10 s (real time) after the load hook, the service's
// check starts anyway, and a check that fails or has not answered 10 s after it started
// makes the tracker give up, so the loading screen can go on without analytics.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "services/ads/MediationSdk.h"
#include "services/analytics/AnalyticsService.h"

namespace Lumbrook {

// Text parameters in the order the sender added them.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class EventTracker {
public:
    static constexpr float kStartTimeoutSeconds = 10.f;
    static constexpr float kCheckTimeoutSeconds = 10.f;

    static bool IsInitialized() { return _isInitialized; }
    // The service never became ready; every later call is dropped.
    static bool HasGivenUp() { return _hasGivenUp; }

    // Without parameters the bare event is sent.
    static void LogCustomEvent(const std::string& eventName, std::optional<EventParameters> parameters = std::nullopt);
    // "Try" with one parameter named stageName: "{stageName} {stageNum:000}".
    static void TryStage(int stageNum, const std::string& stageName);
    // The attribution event "Stage_{n}" at once for 10, 20 and 30; then "Clear" like "Try".
    static void ClearStage(int stageNum, const std::string& stageName);
    // "ad_impression" for a paid ad; nothing until ready.
    static void TrackAdRevenue(const std::string& adUnitId, const services::AdInfo& adInfo);

    // Load hook after the first scene.
    static void AfterSceneLoad();
    // Waits for the SDK's start-up, then checks the service.
    static void Initialize();

    static size_t QueuedCount() { return _onInitialized.size(); }
    static const services::AnalyticsApp& App() { return _app; }
    // A fresh process (tests).
    static void ResetState();

    // The "{0} {1:000}" text of a stage event.
    static std::string StageText(int stageNum, const std::string& stageName);

private:
    static void StartDependencyCheck();
    static void OnCheckCompleted(uint32_t run, services::AnalyticsDependencyStatus status);
    static void OnAnalyticsServiceInitialized();
    // `why` is the run's one error; with `reported` it was logged already.
    static void GiveUp(const std::string& why, bool reported = false);
    // Queues `send` while not ready; false when it must not run now.
    static bool Defer(std::function<void()> send);
    static void Send(const std::string& eventName, const EventParameters* parameters);
    static void SendStage(const char* eventName, int stageNum, const std::string& stageName);
    static engine::Task StartGuard(uint32_t run);
    static engine::Task CheckGuard(uint32_t run);

    static inline services::AnalyticsApp _app;
    static inline bool _isInitialized = false;
    static inline bool _hasGivenUp = false;
    static inline bool _droppedWarned = false;
    static inline bool _checkStarted = false;
    static inline bool _waitingForOstrana = false;
    // Bumped by every reset, so a guard or a check answer of an earlier run changes nothing.
    static inline uint32_t _run = 0;
    static inline std::vector<std::function<void()>> _onInitialized;
};

}  // namespace Lumbrook
