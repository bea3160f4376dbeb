#pragma once
// A scene portal. It may be locked behind a breakable resource and opens once that resource
// is recorded as broken. Stepping into an open portal saves the hero's position at the
// portal's safe point, names the portal of the target scene where he is to arrive, fades the
// screen and loads the target scene, whose hero placement looks the arrival portal up by name
// (FindPortal).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class WorldEnviromentObject;

class WorldPortal : public engine::Behaviour {
public:
    std::string portalName;
    std::string sceneName;
    std::string sceneTargetPortal;
    engine::Vector3 safePosition{0.f};
    engine::Vector3 worldSafePosition{0.f};  // editor display only
    bool isUnlock = false;
    engine::Ref<WorldEnviromentObject> unlockEnviroment;
    engine::Event<> onEnterEvent;

    template <class A>
    void Fields(A& a) {
        a("portalName", portalName)("sceneName", sceneName)("sceneTargetPortal", sceneTargetPortal)(
            "safePosition", safePosition)("worldSafePosition", worldSafePosition)("isUnlock", isUnlock)(
            "unlockEnviroment", unlockEnviroment)("onEnterEvent", onEnterEvent);
    }

    const std::string& GetPortalName() const { return portalName; }
    // The safe point: where arriving heroes are placed and the departure position saved.
    engine::Vector3 GetWorldPosition() const;
    bool IsTriggered() const { return isTriggered; }
    // Ignoring a hero who stood inside the trigger when the scene started, until he leaves.
    bool IsWaitingForHeroToLeave() const { return heroInsideAtStart; }

    // The first portal of the active scene named `name`, or nullptr: the hero placement's
    // arrival lookup.
    static WorldPortal* FindPortal(const std::string& name);

    // Public so the engine sees at compile time that this behaviour takes trigger contacts.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnBreakListChanged();
    void Unlock();
    bool HeroInside() const;
    void Enter();

    bool isTriggered = false;
    bool heroInsideAtStart = false;
    int64_t awakeFrame = 0;
};
