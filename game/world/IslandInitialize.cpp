/*
 * Brings a scene's islands and fences into their starting state in one pass at wake. The order
 * carries the logic: lists and missing content are filled first, the content is checked, authored
 * scales are captured, and only then do fences go on and islands initialise. Moving the fences
 * under a common root comes last. The lists filled here also serve FindCollector afterwards.
 */
#include "game/world/IslandInitialize.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/ObstacleFence.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldIsland.h"

using namespace engine;

// Replaces both lists with what the scene holds now, whereas Awake fills them only when both are
// empty.
void IslandInitialize::Find() {
    SceneWorldContent content = SceneWorldContent::Gather(*GetSceneObject());
    islands.assign(content.islands.begin(), content.islands.end());
    obstacleFences.assign(content.fences.begin(), content.fences.end());
}

void IslandInitialize::Awake() {
    SceneWorldContent content = SceneWorldContent::Gather(*GetSceneObject());
    // One filled list is enough to skip this: content that lists islands but no fences keeps its
    // fence list empty.
    if (islands.empty() && obstacleFences.empty()) {
        for (WorldIsland* i : content.islands) islands.emplace_back(i);
        for (ObstacleFence* f : content.fences) obstacleFences.emplace_back(f);
    }
    for (auto& fence : obstacleFences)
        if (ObstacleFence* f = fence.Get(); f && !f->HasSegments()) f->Generate();
    for (auto& island : islands)
        if (WorldIsland* i = island.Get()) i->FillFromContent();
    WorldContentCheck::CheckScene(content);

    // A piece on an island that is hidden at load has not woken yet; its authored scale must
    // be taken before any Init hides it, or it would pop in at zero.
    for (IslandAppearTag* tag : content.tags) tag->Capture();

    // Fences go on before the islands initialise, so a fence that an island switches off in its
    // Init stays off.
    for (auto& fence : obstacleFences)
        if (ObstacleFence* f = fence.Get()) f->GetSceneObject()->SetActive(true);
    for (auto& island : islands)
        if (WorldIsland* i = island.Get()) i->Init();

    SceneObject* root = GetWorld().CreateObject("Obstacle Fence", GetTransform());
    root->GetTransform()->SetLocalPosition(Vector3(0.f));
    fenceRoot = Ref<Transform>(root->GetTransform());
    for (auto& fence : obstacleFences)
        if (ObstacleFence* f = fence.Get()) f->GetTransform()->SetParent(root->GetTransform(), true);
}

// Asks the islands in list order and returns the first match, or null when no island knows the
// guid.
WorldCollector* IslandInitialize::FindCollector(const std::string& guid) const {
    for (auto& island : islands)
        if (WorldIsland* i = island.Get())
            if (WorldCollector* c = i->FindCollector(guid)) return c;
    return nullptr;
}
