#pragma once
// A broken bridge with a build site: the deposit swaps the broken model for the repaired one
// and removes the blocker that kept the hero off it. Built bridges are recorded by the
// collector's GUID in the world record and come back built at the next scene start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/characters/Item.h"
#include "game/world/WorldCollector.h"

class WorldBridge : public engine::Behaviour {
public:
    static constexpr float SWAP_DURATION = 0.5f;

    std::vector<ItemStack> buildRecipe;
    engine::Ref<WorldCollector> collector;
    engine::Ref<engine::SceneObject> brokenObject;
    engine::Ref<engine::SceneObject> fixObject;
    engine::Ref<engine::SceneObject> obstacleObject;
    engine::Event<> onBuild;

    template <class A>
    void Fields(A& a) {
        a("buildRecipe", buildRecipe)("collector", collector)("brokenObject", brokenObject)("fixObject", fixObject)(
            "obstacleObject", obstacleObject)("onBuild", onBuild);
    }

    // The collector's completion.
    void Complete();

protected:
    void Awake() override;
};
