/*
 * Carries events to the analytics service through a start-up sequence held in static flags.
 * AfterSceneLoad leads to Initialize, which starts the dependency check at once or when the SDK
 * reports ready; the answer ends in OnAnalyticsServiceInitialized or GiveUp. Until then Defer
 * queues the sends; afterwards they go straight out or are dropped. Service answers and revenue
 * callbacks pass through MainThreadDispatcher, because the flags and the queue have no lock.
 */
#include "game/sdk/EventTracker.h"

#include "engine/core/Format.h"
#include "engine/tasks/Coroutines.h"
#include "engine/tasks/Wait.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/Ostrana.h"
#include "game/sdk/OstranaLogger.h"
#include "services/attribution/AttributionSdk.h"

using namespace engine;

namespace Lumbrook {

namespace {
// Only the address counts, as the key under which the revenue handler is set and later removed;
// the value is not read.
const char kRevenueHandlerId = 0;

void OnRevenuePaid(const std::string& adUnitId, const services::AdInfo& info) {
    // The mediation SDK pays on its own thread; events are sent from the main thread only.
    MainThreadDispatcher::Enqueue([adUnitId, info] { EventTracker::TrackAdRevenue(adUnitId, info); });
}
}  // namespace

std::string EventTracker::StageText(int stageNum, const std::string& stageName) {
    // Stage 7 named "Normal" gives "Normal 007"; stage 1234 keeps its four digits.
    return text::Composite("{0} {1:000}", {stageName, int64_t(stageNum)});
}

void EventTracker::AfterSceneLoad() {
    _isInitialized = false;
    // Started before Initialize, so the timeout runs even when Initialize only subscribes and the
    // SDK never reports ready.
    StartCoroutine(MainThreadDispatcher::Instance(), StartGuard(_run));
    Initialize();
}

void EventTracker::Initialize() {
    if (_isInitialized) {
        OstranaLogger::Warn("The analytics service is already initialized.");
        return;
    }
    if (_hasGivenUp || _checkStarted) return;
    if (!Ostrana::isInitialized()) {
        // The flag keeps repeated calls from subscribing twice while the SDK is still starting.
        if (!_waitingForOstrana) Ostrana::OnOstranaInitialized.Add(&EventTracker::Initialize);
        _waitingForOstrana = true;
        return;
    }
    StartDependencyCheck();
}

Task EventTracker::StartGuard(uint32_t run) {
    co_await Wait::DelayRealtime(kStartTimeoutSeconds);
    // Nothing is left to do if the run was reset, the check is already under way, or the outcome
    // is settled.
    if (run != _run || _checkStarted || _isInitialized || _hasGivenUp) co_return;
    OstranaLogger::Warn("The SDK has not started in 10 s; checking the analytics service anyway.");
    StartDependencyCheck();
}

Task EventTracker::CheckGuard(uint32_t run) {
    co_await Wait::DelayRealtime(kCheckTimeoutSeconds);
    if (run != _run || _isInitialized || _hasGivenUp) co_return;
    GiveUp("The analytics service's dependency check has not completed in 10 s.");
}

void EventTracker::StartDependencyCheck() {
    if (_checkStarted) return;
    _checkStarted = true;
    uint32_t run = _run;
    // The time limit starts before the request, so a service that gives no answer still ends in
    // GiveUp.
    StartCoroutine(MainThreadDispatcher::Instance(), CheckGuard(run));
    services::IAnalyticsService::Current().CheckAndFixDependencies([run](services::AnalyticsDependencyStatus status) {
        MainThreadDispatcher::Enqueue([run, status] { OnCheckCompleted(run, status); });
    });
}

void EventTracker::OnCheckCompleted(uint32_t run, services::AnalyticsDependencyStatus status) {
    // A late answer is dropped: once CheckGuard has given up, even Available does not turn
    // analytics back on, and an answer for run 1 is ignored after a reset has made it run 2.
    if (run != _run || _isInitialized || _hasGivenUp) return;
    if (status == services::AnalyticsDependencyStatus::Available) {
        _app = services::IAnalyticsService::Current().DefaultInstance();
        OnAnalyticsServiceInitialized();
        return;
    }
    OstranaLogger::Error(std::string("Could not resolve all analytics service dependencies: ") +
                         services::AnalyticsDependencyStatusName(status));
    // Passing true makes GiveUp log a warning, as the error was logged just above.
    GiveUp("The analytics service is not available.", true);
}

void EventTracker::OnAnalyticsServiceInitialized() {
    services::IMediationSdk& sdk = services::IMediationSdk::Current();
    sdk.SetRevenuePaidHandler(&kRevenueHandlerId, OnRevenuePaid);
    services::IAnalyticsService::Current().LogEvent({services::kAppOpenEvent, {}});
    // Set before the queue is flushed, so an event logged while a queued call runs goes straight
    // out instead of into the queue.
    _isInitialized = true;
    std::vector<std::function<void()>> queued;
    queued.swap(_onInitialized);
    for (auto& call : queued) World::Current().Guard("EventTracker queued event", call);
}

void EventTracker::GiveUp(const std::string& why, bool reported) {
    _hasGivenUp = true;
    size_t dropped = _onInitialized.size();
    _onInitialized.clear();
    std::string text = why + " Analytics are off for this run; " + std::to_string(dropped) + " queued event(s) dropped.";
    if (reported) {
        OstranaLogger::Warn(text);
    } else {
        OstranaLogger::Error(text);
    }
}

bool EventTracker::Defer(std::function<void()> send) {
    if (_isInitialized) return true;
    if (_hasGivenUp) {
        if (!_droppedWarned) OstranaLogger::Warn("Analytics are off for this run; events are dropped.");
        _droppedWarned = true;
        return false;
    }
    _onInitialized.push_back(std::move(send));
    return false;
}

// Does not test readiness itself: callers have checked _isInitialized or run from the queue, which
// is flushed after that flag is set.
void EventTracker::Send(const std::string& eventName, const EventParameters* parameters) {
    services::AnalyticsEvent e;
    e.name = eventName;
    if (parameters) {
        e.parameters.reserve(parameters->size());
        for (const auto& [name, value] : *parameters) e.parameters.push_back({name, value});
    }
    services::IAnalyticsService::Current().LogEvent(e);
}

void EventTracker::SendStage(const char* eventName, int stageNum, const std::string& stageName) {
    services::AnalyticsEvent e;
    e.name = eventName;
    // The stage name is both the parameter's name and the start of its value: stage 7 of "Normal"
    // sends the parameter "Normal" with the text "Normal 007".
    e.parameters.push_back({stageName, StageText(stageNum, stageName)});
    services::IAnalyticsService::Current().LogEvent(e);
}

void EventTracker::LogCustomEvent(const std::string& eventName, std::optional<EventParameters> parameters) {
    if (_isInitialized) return Send(eventName, parameters ? &*parameters : nullptr);
    // The lambda owns its copies of the name and parameters, because the caller's arguments may be
    // gone when the queue is flushed.
    Defer([eventName, parameters = std::move(parameters)] { Send(eventName, parameters ? &*parameters : nullptr); });
}

void EventTracker::TryStage(int stageNum, const std::string& stageName) {
    if (_isInitialized) return SendStage("Try", stageNum, stageName);
    Defer([stageNum, stageName] { SendStage("Try", stageNum, stageName); });
}

void EventTracker::ClearStage(int stageNum, const std::string& stageName) {
    if (stageNum == 10 || stageNum == 20 || stageNum == 30)
        services::AttributionSdk::TrackCustomEvent("Stage_" + std::to_string(stageNum));
    // Only the analytics part waits: the attribution event above is not sent twice.
    if (_isInitialized) return SendStage("Clear", stageNum, stageName);
    Defer([stageNum, stageName] { SendStage("Clear", stageNum, stageName); });
}

void EventTracker::TrackAdRevenue(const std::string& adUnitId, const services::AdInfo& adInfo) {
    // Revenue is not queued like other events; the test also catches a callback that reaches the
    // main thread just after a reset.
    if (!_isInitialized) return;
    services::AnalyticsEvent e;
    e.name = "ad_impression";
    e.parameters = {
        {"ad_platform", services::IMediationSdk::Current().PlatformName()},
        {"ad_source", adInfo.networkName},
        {"ad_unit_name", adUnitId},
        {"ad_format", adInfo.adFormat},
        {"value", adInfo.revenue},
        {"currency", std::string("USD")},
    };
    services::IAnalyticsService::Current().LogEvent(e);
}

void EventTracker::ResetState() {
    ++_run;
    _app = {};
    _isInitialized = false;
    _hasGivenUp = false;
    _droppedWarned = false;
    _checkStarted = false;
    _waitingForOstrana = false;
    _onInitialized.clear();
    services::IMediationSdk& sdk = services::IMediationSdk::Current();
    // The next successful start sets the handler again, so none stays registered between runs.
    sdk.RemoveRevenuePaidHandler(&kRevenueHandlerId);
}

}  // namespace Lumbrook
