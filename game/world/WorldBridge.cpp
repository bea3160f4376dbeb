/*
 * Runs a bridge from broken to built. Awake gathers the three models, then asks the world record
 * whether this site's GUID is already built: if so it shows the repaired state, otherwise it arms
 * the collector with the recipe. The collector's onComplete leads to Complete, which swaps the
 * models and writes the same GUID that Awake reads at the next start.
 */
#include "game/world/WorldBridge.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/world/WorldBody.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldRecords.h"

using namespace engine;

namespace {
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void WorldBridge::Awake() {
    // Built from the template only when the scene gives none of the three parts; a single one set
    // by hand turns this off.
    if (body && !brokenObject && !fixObject && !obstacleObject)
        if (SceneObject* made = WorldBody::Build(*GetSceneObject(), body.Get())) {
            brokenObject = Ref<SceneObject>(WorldBody::Find(made, "Broken"));
            fixObject = Ref<SceneObject>(WorldBody::Find(made, "Fixed"));
            obstacleObject = Ref<SceneObject>(WorldBody::Find(made, "Blocker"));
        }
    WorldCollector* site = collector.Get();
    if (!site) {
        Log::Error("{}: the bridge has no collector; it stays as it is", WorldContentCheck::PathOf(GetSceneObject()));
        return;
    }
    WorldContentCheck::CheckRecipe(buildRecipe, WorldContentCheck::PathOf(GetSceneObject()));
    Ref<WorldBridge> self(this);
    site->onComplete.AddListener([self] {
        if (WorldBridge* b = self.Get()) b->Complete();
    });
    SaveWorldData::Controller* record = WorldRecords::World();
    // With no world record the bridge counts as not built and the site is armed.
    if (record && record->ContainBridge(site->collectGuid)) {
        site->GetSceneObject()->SetActive(false);
        Show(brokenObject, false);
        Show(obstacleObject, false);
        Show(fixObject, true);
        return;
    }
    Show(brokenObject, true);
    Show(obstacleObject, true);
    Show(fixObject, false);
    site->Init(buildRecipe);
}

void WorldBridge::Complete() {
    // The broken model is switched off only after it has shrunk, while the blocker below goes at
    // once, so the way is open before the swap ends.
    if (SceneObject* broken = brokenObject.Get()) {
        Ref<SceneObject> ref(broken);
        Tweens::Scale(broken->GetTransform(), Vector3(0.f), SWAP_DURATION).OnComplete([ref] {
            if (SceneObject* o = ref.Get()) o->SetActive(false);
        });
    }
    if (SceneObject* fix = fixObject.Get()) {
        fix->SetActive(true);
        fix->GetTransform()->SetLocalScale(Vector3(0.f));
        Tweens::Scale(fix->GetTransform(), Vector3(1.f), SWAP_DURATION).SetEase(Ease::OutBack);
    }
    Show(obstacleObject, false);
    if (WorldCollector* site = collector.Get())
        if (SaveWorldData::Controller* record = WorldRecords::World())
            record->AddBridge(site->collectGuid);
    onBuild.Invoke();
}
