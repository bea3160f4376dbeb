#pragma once
// A broken bridge with a build site: the deposit swaps the broken model for the repaired one
// and removes the blocker that kept the hero off it. Built bridges are recorded by the
// collector's GUID in the world record and come back built at the next scene start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/content/Template.h"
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
    // The shared look ("World/Bridge"): the models and the blocker the content leaves out are
    // made from it, named "Broken", "Fixed" and "Blocker".
    engine::Ref<engine::Template> body;

    template <class A>
    void Fields(A& a) {
        a("buildRecipe", buildRecipe)("collector", collector)("brokenObject", brokenObject)("fixObject", fixObject)(
            "obstacleObject", obstacleObject)("onBuild", onBuild)("body", body);
    }

    // The collector's completion.
    void Complete();

protected:
    void Awake() override;
};
