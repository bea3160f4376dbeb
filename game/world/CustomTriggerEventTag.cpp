/*
 * Links a scene object to the quest manager in two directions: registration lets the manager find
 * its transform by tag, and the trigger call reports that tag as reached. Init can be called by
 * the component's own callbacks or by the manager, and the init flag lets the first call that has
 * a manager do the registering. IslandFind stands apart from both and fills in islandGuid and
 * islandPosition from the object in islandObject.
 */
#include "game/world/CustomTriggerEventTag.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/records/SaveQuestData.h"
#include "game/world/QuestManager.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldRecords.h"

using namespace engine;

void CustomTriggerEventTag::CustomTrigger() {
    QuestManager::Instance()->CustomQuestTrigger(tag);
    Log::Info("custom quest triggered : {}", tag);
    // Remembering the tag matters when no matching quest is current yet:
    // QuestManager::CheckAlready looks the tag up when a CUSTOM quest starts and clears it at
    // once.
    if (auto* quests = WorldRecords::Of<SaveQuestData>()) quests->SaveQeustTrigger(tag);
}

void CustomTriggerEventTag::Init(QuestManager* manager) {
    // Before the manager exists (a scene opened without the game's start-up), the manager
    // registers the targets already there when it is made.
    if (!manager && QuestManager::InstanceExist()) manager = QuestManager::Instance();
    // Returning without a manager leaves init false, so a later callback or the manager itself can
    // still register this target.
    if (init || !manager) return;
    init = true;
    // The guid is made at run time and is not among the Fields; it keeps targets that share one
    // tag as separate entries in the manager.
    guid = text::NewGuid();
    manager->RegisterTrigger(guid, this);
}

void CustomTriggerEventTag::IslandFind() {
    SceneObject* island = islandObject.Get();
    if (!island) return;
    for (WorldIsland* w : World::Current().FindObjectsOfType<WorldIsland>(true)) {
        WorldIsland::IslandData* data = w->FindIsland(island);
        if (!data) continue;
        if (WorldCollector* c = data->Collector.Get()) islandGuid = c->collectGuid;
        bool any = false;
        Bounds bounds;
        for (Renderer* r : island->GetComponentsInChildren<Renderer>(true)) {
            // The first renderer replaces the default box instead of growing it, so the default
            // never stretches the result.
            if (!any) bounds = r->GetBounds();
            else bounds.Encapsulate(r->GetBounds());
            any = true;
        }
        const Vector3 centre = any ? bounds.center : island->GetTransform()->GetPosition();
        // Meshes spanning y 0 to 2 and 1 to 5 give a height of 5 over the middle of the joint box;
        // an island without renderers uses its own position.
        islandPosition = Vector3(centre.x, any ? bounds.Max().y : centre.y, centre.z);
        return;
    }
    Log::Warning("CustomTriggerEventTag \"{}\": no build site opens {}", tag, island->GetName());
}
