/*
 * Opens a chain of islands step by step, with the world record deciding what is open already.
 * InitEntry parks a closed entry's next island below its place and hides it; when the entry's
 * collector completes, Open records the opening and starts the rise, and OnRisen finishes the work
 * once the move ends. Delayed callbacks hold a Ref to this component and an entry index instead of
 * raw pointers, so they can tell when the component has gone.
 */
#include "game/world/WorldIsland.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/ObstacleFence.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {
SaveWorldData::Controller* WorldRecord() { return WorldRecords::World(); }

void SetActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.Get()) obj->SetActive(on);
}
void SetActive(WorldCollector* c, bool on) {
    if (c) c->GetSceneObject()->SetActive(on);
}
}  // namespace

void WorldIsland::FillFromContent() {
    for (IslandData& data : islandDatas) {
        // A fence named by the content wins over the search, and an entry without a next island
        // has nothing to search.
        if (data.ObstacleObject || !data.NextIsland) continue;
        if (auto* fence = data.NextIsland->GetComponentInChildren<ObstacleFence>(true))
            data.ObstacleObject = Ref<SceneObject>(fence->GetSceneObject());
    }
}

void WorldIsland::Init() {
    for (size_t i = 0; i < islandDatas.size(); ++i) InitEntry(i);
}

void WorldIsland::InitEntry(size_t index) {
    IslandData& data = islandDatas[index];
    SceneObject* next = data.NextIsland.Get();
    WorldCollector* collector = data.Collector.Get();
    if (!next || !collector) {
        Log::Error("WorldIsland {}: entry {} has no {}; it is left as it is", GetSceneObject()->GetName(), index,
                   next ? "Collector" : "NextIsland");
        return;
    }
    // The scene position is the risen one, so it must be read before the island is moved down.
    // HIDDEN_HEIGHT is a world height, not an offset: an island at (10, 0, 5) hides at (10, -3,
    // 5).
    data.AppearPos = next->GetTransform()->GetPosition();
    data.DisappearPos = Vector3(data.AppearPos.x, HIDDEN_HEIGHT, data.AppearPos.z);

    Ref<WorldIsland> self(this);
    // Added before the record is consulted, so every complete entry gets the listener. The index
    // is checked again when the event fires, since the list may have changed by then.
    collector->onComplete.AddListener([self, index] {
        if (WorldIsland* island = self.Get(); island && index < island->islandDatas.size())
            island->Open(island->islandDatas[index]);
    });

    SaveWorldData::Controller* record = WorldRecord();
    // A recorded entry skips the rise: collector and fence go off and the creatures spawn here
    // instead of in OnRisen. Without a record the entry counts as closed.
    if (record && record->ContainIsland(collector->collectGuid)) {
        SetActive(collector, false);
        next->GetTransform()->SetPosition(data.AppearPos);
        SetActive(data.ObstacleObject, false);
        WorldSeams::SpawnBeacons(next);
        return;
    }
    SetActive(data.ObstacleObject, true);
    collector->Init(data.BuildRecipe);
    next->GetTransform()->SetPosition(data.DisappearPos);
    next->SetActive(false);
    // The next island's own build sites stay off until OnRisen pops them in.
    if (auto* further = next->GetComponent<WorldIsland>())
        for (IslandData& e : further->islandDatas) SetActive(e.Collector.Get(), false);
    // Rebuilt from scratch, so no piece is listed twice. The order found here is the order in
    // which Open shows the pieces.
    data.AppearObjects.clear();
    for (IslandAppearTag* tag : next->GetComponentsInChildren<IslandAppearTag>(true)) {
        data.AppearObjects.emplace_back(tag);
        tag->GetSceneObject()->SetActive(false);
    }
}

void WorldIsland::Open(IslandData& data) {
    SceneObject* next = data.NextIsland.Get();
    WorldCollector* collector = data.Collector.Get();
    if (!next || !collector) return;
    // The index is worked out from the address, so data must be an element of islandDatas and not
    // a copy of one.
    size_t index = static_cast<size_t>(&data - islandDatas.data());
    if (index >= islandDatas.size()) return;

    const int n = static_cast<int>(data.AppearObjects.size());
    if (n > 0) {
        // One second is shared by all pieces: with 4 of them step is 0.25, which serves both as
        // the interval between pieces and as the time each takes to grow.
        const float step = 1.f / n;
        Ref<WorldIsland> self(this);
        popIns.push_back(TaskUtil::TaskFor(this, step, 0, n, 1, [self, index, step](int i) {
            WorldIsland* island = self.Get();
            if (!island) return;
            auto& pieces = island->islandDatas[index].AppearObjects;
            if (i >= static_cast<int>(pieces.size())) return;
            IslandAppearTag* tag = pieces[i].Get();
            if (!tag) return;
            tag->GetSceneObject()->SetActive(true);
            Transform* tf = tag->GetTransform();
            tf->SetLocalScale(Vector3(0.f));
            Tweens::Scale(tf, tag->GetDefaultScale(), step).SetEase(Ease::OutBack);
        }));
    }

    next->SetActive(true);
    Ref<WorldIsland> self(this);
    Tweens::Move(next->GetTransform(), data.AppearPos, APPEAR_DURATION).SetEase(Ease::OutBack).OnComplete([self, index] {
        if (WorldIsland* island = self.Get()) island->OnRisen(index);
    });

    // Recorded as the rise starts, so leaving the scene before it ends does not lose the opening.
    if (SaveWorldData::Controller* record = WorldRecord()) record->AddIsland(collector->collectGuid);
    data.OnBuild.Invoke();
}

// Last stage of an opening. The fence goes only now, which keeps the hero off the island while it
// is still moving.
void WorldIsland::OnRisen(size_t index) {
    if (index >= islandDatas.size()) return;
    IslandData& data = islandDatas[index];
    SetActive(data.ObstacleObject, false);
    SceneObject* next = data.NextIsland.Get();
    if (!next) return;
    if (auto* further = next->GetComponent<WorldIsland>())
        for (IslandData& e : further->islandDatas) {
            WorldCollector* c = e.Collector.Get();
            if (!c) continue;
            c->GetSceneObject()->SetActive(true);
            // Grows from nothing to scale 1, whatever scale the content gave the collector.
            c->GetTransform()->SetLocalScale(Vector3(0.f));
            Tweens::Scale(c->GetTransform(), Vector3(1.f), COLLECTOR_POP_DURATION);
        }
    WorldSeams::SpawnBeacons(next);
}

// A null island matches nothing, not even an entry whose NextIsland is empty.
WorldIsland::IslandData* WorldIsland::FindIsland(const SceneObject* island) {
    for (IslandData& data : islandDatas)
        if (island && data.NextIsland.Get() == island) return &data;
    return nullptr;
}

WorldCollector* WorldIsland::FindCollector(const std::string& guid) {
    for (IslandData& data : islandDatas)
        if (WorldCollector* c = data.Collector.Get(); c && c->collectGuid == guid) return c;
    return nullptr;
}
