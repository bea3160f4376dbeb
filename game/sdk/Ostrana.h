#pragma once
// The SDK's entry: after the first scene it waits the configured delay, starts the ad
// mediation SDK and, once that reports ready, the social and attribution SDKs, hooks ad
// revenue, announces itself and prepares the ads manager. Platform callbacks are taken back
// to the main thread first, so every step runs there, in that order.
#include <functional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/core/SceneObject.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

enum class InitializationStatus { NotInitialized = 0, Initializing = 1, Initialized = 2 };

// Parameterless handlers invoked once, then cleared; a handler added after that moment is
// never called (and not kept).
class OneShotHandlers {
public:
    void Add(std::function<void()> handler) {
        if (handler && !fired) handlers.push_back(std::move(handler));
    }
    size_t Count() const { return handlers.size(); }
    bool HasFired() const { return fired; }

private:
    friend class Ostrana;
    void Reset() {
        handlers.clear();
        fired = false;
    }
    std::vector<std::function<void()>> Take() {
        fired = true;
        std::vector<std::function<void()>> out;
        out.swap(handlers);
        return out;
    }
    std::vector<std::function<void()>> handlers;
    bool fired = false;
};

class Ostrana {
public:
    static constexpr const char* Version = "3.1.1";

    static bool isInitialized() { return status == InitializationStatus::Initialized; }
    static InitializationStatus Status() { return status; }

    // A manual start, for builds that do not start on launch.
    static void Initialize();

    // Run once, on the main thread, when start-up finishes.
    static inline OneShotHandlers OnOstranaInitialized;

    // Load hook after the first scene.
    static void AfterSceneLoad();

    // The attribution SDK's own scene object, while it lives.
    static engine::SceneObject* AttributionObject() { return attributionObject.Get(); }

    // A fresh process (tests): status, handlers and the attribution object forgotten.
    static void ResetState();

private:
    static engine::Task InitializeAfterDelay(float delay);
    static void InitializeImpl();
    static void InitializeMediationSdk();
    static void OnMediationSdkInitialized(const services::SdkConfiguration& config);
    static void InitializeSocialSdk();
    static void InitializeAttributionSdk();
    static void FinishInitialization();
    static void InitializeAdsManager();

    static inline InitializationStatus status = InitializationStatus::NotInitialized;
    static inline engine::Ref<engine::SceneObject> attributionObject;
};

}  // namespace Lumbrook
