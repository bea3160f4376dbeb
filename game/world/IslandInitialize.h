#pragma once
// The island set-up of a gameplay scene. Placed before every island in the scene, it runs
// when it wakes, before any world object of the scene starts: every fence on, each island
// restored from the world record in array order, the fences gathered under one "Obstacle
// Fence" object (so a hidden island's fence keeps carving). Lists the content leaves empty
// are filled from the scene, fences without segments get them, and the scene's world
// content is checked first.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ObstacleFence;
class WorldCollector;
class WorldIsland;

class IslandInitialize : public engine::Behaviour {
public:
    std::vector<engine::Ref<WorldIsland>> islands;
    std::vector<engine::Ref<ObstacleFence>> obstacleFences;
    // Editor display only.
    bool activeFence = true;
    bool showRealPath = false;
    std::vector<std::string> testPathGuid;

    template <class A>
    void Fields(A& a) {
        a("islands", islands)("obstacleFences", obstacleFences)("activeFence", activeFence)("showRealPath", showRealPath)(
            "testPathGuid", testPathGuid);
    }

    // The editor's Find: every island and fence of this scene, inactive ones included.
    void Find();
    // Every island's FindCollector / FindIsland over this scene's chain.
    WorldCollector* FindCollector(const std::string& guid) const;
    engine::Transform* GetFenceRoot() const { return fenceRoot.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> fenceRoot;
};
