#pragma once
// An island that leads on to further islands: one entry per next island, each with the build
// site on this island, its recipe, the next island and the fence that keeps the hero off it.
// Depositing the recipe opens the next island: it rises out of the sea, its scenery pops in,
// its fence goes, its own build sites appear and its creatures spawn. Openings are recorded by
// the collector's GUID in the world record; IslandInitialize restores the chain at scene start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/characters/Item.h"
#include "game/foundation/TaskUtil.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/WorldCollector.h"

class WorldIsland : public engine::Behaviour {
public:
    static constexpr float APPEAR_DURATION = 1.0f;
    static constexpr float HIDDEN_HEIGHT = -3.f;
    static constexpr float COLLECTOR_POP_DURATION = 0.2f;

    struct IslandData {
        engine::Ref<WorldCollector> Collector;
        std::vector<ItemStack> BuildRecipe;
        engine::Ref<engine::SceneObject> NextIsland;
        // The first fence under NextIsland when the content leaves it out.
        engine::Ref<engine::SceneObject> ObstacleObject;
        engine::Vector3 AppearPos{0.f};
        engine::Vector3 DisappearPos{0.f};
        engine::Event<> OnBuild;
        std::vector<engine::Ref<IslandAppearTag>> AppearObjects;

        template <class A>
        void Fields(A& a) {
            a("Collector", Collector)("BuildRecipe", BuildRecipe)("NextIsland", NextIsland)("ObstacleObject", ObstacleObject)(
                "OnBuild", OnBuild);
        }
    };

    std::vector<IslandData> islandDatas;

    template <class A>
    void Fields(A& a) {
        a("islandDatas", islandDatas);
    }

    // Set-up of every entry from the world record; called only by IslandInitialize.
    void Init();
    void Open(IslandData& data);
    // The entry whose NextIsland is `island`, or nullptr.
    IslandData* FindIsland(const engine::SceneObject* island);
    // The collector of the entry whose collector GUID is `guid`, or nullptr.
    WorldCollector* FindCollector(const std::string& guid);

    // Fills what the content left out (each entry's fence) before the set-up runs.
    void FillFromContent();

private:
    void InitEntry(size_t index);
    void OnRisen(size_t index);
    std::vector<std::shared_ptr<TaskUtil::ForTaskMethod>> popIns;
};
