#pragma once
// A quest target in the scene: it registers itself with the quest manager under its tag (the
// completion camera and the panel's navigation aim at it), and scene events call CustomTrigger
// when the player reaches the scripted moment it stands for. A marker of an island not yet
// opened carries that island's build-site guid and where its swirl goes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class QuestManager;

class CustomTriggerEventTag : public engine::Behaviour {
public:
    std::string tag;
    bool islandParticle = false;
    engine::Ref<engine::SceneObject> islandObject;
    std::string islandGuid;
    engine::Vector3 islandPosition{0.f};
    std::string guid;
    bool init = false;

    template <class A>
    void Fields(A& a) {
        a("tag", tag)("islandParticle", islandParticle)("islandObject", islandObject)("islandGuid", islandGuid)(
            "islandPosition", islandPosition);
    }

    void Awake() override { Init(); }
    void OnEnable() override { Init(); }
    void OnDisable() override { Init(); }

    // Clears a CUSTOM quest of this tag and remembers the tag as reached.
    void CustomTrigger();
    // Registration with the quest manager, once per component; waits for the manager.
    void Init(QuestManager* manager = nullptr);
    // Editor tool: the island (a WorldIsland entry's NextIsland) that islandObject names gives
    // its build site's guid and the top centre of its mesh bounds.
    void IslandFind();

    bool IsIslandParticle() const { return islandParticle; }
    const std::string& GetIslandGuid() const { return islandGuid; }
    const engine::Vector3& GetIslandPosition() const { return islandPosition; }
};
