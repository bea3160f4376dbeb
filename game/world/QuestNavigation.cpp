// The quest panel's tap: the navigation camera swings to the nearest target of the current
// quest, or to a swirl over the island that target marks while that island is not open.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraBlend.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/UIQuest.h"
#include "game/world/CustomTriggerEventTag.h"
#include "game/world/QuestManager.h"
#include "game/world/QuestScriptable.h"
#include "game/world/WorldRecords.h"

using namespace engine;

// Picks one registered target by tag and by distance from the hero, then gives the camera manager
// a transform to follow: the target's own or that of a pooled swirl. Without a current quest it
// returns before anything is logged; without a matching target the analytics event has gone out
// but the camera is left alone.
void QuestManager::QuestNavigation() {
    const QuestScriptable* quest = current.Get();
    if (!quest) return;
    // The last quest of a chain also wiggles the panel's icon; the navigation below still runs.
    if (!quest->NextQuest())
        if (UIQuest* ui = QuestUI()) ui->WiggleQuestIcon();
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::QUEST, "Navigation", true);

    const std::vector<std::string>& tags = quest->navigationTag;
    const QuestTriggerData* best = Nearest(HeroPosition(), [&tags](const QuestTriggerData& d) {
        if (std::find(tags.begin(), tags.end(), d._tag) == tags.end()) return false;
        // An island marker qualifies even while its object is inactive; other targets must be
        // active in the hierarchy.
        return d.eventTag->IsIslandParticle() || d._transform->GetSceneObject()->ActiveInHierarchy();
    });
    if (!best) return;

    Transform* follow = best->_transform.Get();
    const CustomTriggerEventTag* target = best->eventTag.Get();
    if (target->IsIslandParticle()) {
        SaveWorldData::Controller* worldRecord = WorldRecords::World();
        // Without a world record the island counts as not opened, so the swirl is used.
        const bool opened = worldRecord && worldRecord->ContainIsland(target->GetIslandGuid());
        if (!opened) {
            ObjectPool* pool = ObjectPool::Instance();
            SceneObject* swirl = pool ? pool->GetPool(SWIRL) : nullptr;
            if (swirl) {
                swirl->GetTransform()->SetPosition(target->GetIslandPosition());
                // The swirl gets 3 s against the camera's 2.5 s, so the followed transform
                // outlasts the shot.
                pool->AddPool(swirl, SWIRL_TIME);
                follow = swirl->GetTransform();
            } else {
                Log::Error("QuestManager.QuestNavigation: no \"{}\" from the pool; the camera goes to the marker", SWIRL);
            }
        }
    }
    if (CameraManager* cam = CameraManager::Instance())
        cam->SetCustomCamera(NAVIGATION_CAMERA, NAVIGATION_CAMERA_TIME, 1.f, static_cast<int>(CameraBlendStyle::HardOut),
                             follow);
}
