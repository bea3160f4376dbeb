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

namespace {
template <class T>
std::vector<T*> InScene(const SceneObject* self) {
    std::vector<T*> out;
    Scene* scene = self->GetScene();
    if (!scene) return out;
    for (Transform* root : scene->roots)
        for (T* c : root->GetSceneObject()->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}
}  // namespace

void IslandInitialize::Find() {
    islands.clear();
    obstacleFences.clear();
    for (WorldIsland* i : InScene<WorldIsland>(GetSceneObject())) islands.emplace_back(i);
    for (ObstacleFence* f : InScene<ObstacleFence>(GetSceneObject())) obstacleFences.emplace_back(f);
}

void IslandInitialize::Awake() {
    if (islands.empty() && obstacleFences.empty()) Find();
    for (auto& fence : obstacleFences)
        if (ObstacleFence* f = fence.Get(); f && !f->HasSegments()) f->Generate();
    for (auto& island : islands)
        if (WorldIsland* i = island.Get()) i->FillFromContent();
    WorldContentCheck::CheckScene(*GetSceneObject());

    // A piece on an island that is hidden at load has not woken yet; its authored scale must
    // be taken before any Init hides it, or it would pop in at zero.
    for (auto& island : islands) {
        WorldIsland* i = island.Get();
        if (!i) continue;
        for (IslandAppearTag* tag : i->GetSceneObject()->GetComponentsInChildren<IslandAppearTag>(true)) tag->Capture();
        for (auto& data : i->islandDatas)
            if (SceneObject* next = data.NextIsland.Get())
                for (IslandAppearTag* tag : next->GetComponentsInChildren<IslandAppearTag>(true)) tag->Capture();
    }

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

WorldCollector* IslandInitialize::FindCollector(const std::string& guid) const {
    for (auto& island : islands)
        if (WorldIsland* i = island.Get())
            if (WorldCollector* c = i->FindCollector(guid)) return c;
    return nullptr;
}
