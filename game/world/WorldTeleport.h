#pragma once
// A teleport pad paired with another: once built (or unlocked from the start), standing on it
// carries the hero to the other pad's landing point half a second later. Built teleports are
// recorded by the collector's GUID in the world record. While the other pad's island is not
// open, the site stays hidden and the pad carries nobody.
#include <vector>

#include "engine/core/Component.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "game/characters/Item.h"
#include "game/foundation/TriggerEvent.h"
#include "game/world/WorldCollector.h"

class WorldTeleport : public engine::Behaviour {
public:
    static constexpr float TRIP_DELAY = 0.5f;
    static constexpr float DAMPING_EASE = 1.f;
    // The camera's damping callback clears the carried state; without a camera rig this
    // does, so the hero is never left frozen.
    static constexpr float TRANSPORT_FALLBACK = 1.f;
    static constexpr float OBSTACLE_SHRINK = 0.5f;

    engine::Ref<WorldTeleport> targetTeleport;
    engine::Ref<TriggerEvent> onEnterTrigger;
    engine::Ref<engine::Transform> destTransform;
    bool defaultUnlock = false;
    std::vector<ItemStack> buildRecipe;
    engine::Ref<WorldCollector> collector;
    engine::Ref<engine::SceneObject> obstacleObject;
    engine::Event<> onBuild;
    engine::Event<> isCompleted;
    // The shared look ("World/Teleport"): the pad and landing point the content leaves out
    // are made from it, named "Pad" (its trigger relay) and "Landing", with an optional
    // "Obstacle".
    engine::Ref<engine::Template> body;

    template <class A>
    void Fields(A& a) {
        a("targetTeleport", targetTeleport)("onEnterTrigger", onEnterTrigger)("destTransform", destTransform)(
            "defaultUnlock", defaultUnlock)("buildRecipe", buildRecipe)("collector", collector)(
            "obstacleObject", obstacleObject)("onBuild", onBuild)("isCompleted", isCompleted)("body", body);
    }

    bool CheckActive() const;
    // Whether the target pad stands in the scene now: a pad on an island not yet opened is
    // switched off with it, and a trip there would land in the sea.
    bool IsTargetOpen() const;
    void Complete();
    bool IsTripUnderWay() const { return trigger; }
    // The pad's trigger-stay relay.
    void OnPadStay(engine::Collider* other);

protected:
    void Awake() override;
    // Shows the sites that waited for this pad's island to open.
    void OnEnable() override;
    // The pair is checked once both have woken.
    void Start() override;

private:
    void Trip();
    void ShowWaitingSite();
    bool trigger = false;
    // A site hidden until the target's island opens.
    bool siteWaiting = false;
    // The pads whose sites wait for this one.
    std::vector<engine::Ref<WorldTeleport>> waitingPartners;
};
