/*
 * Drives the quest chain from the save record. A scene load starts a loop that makes the quest
 * panel, then Init restores the saved quest through SetQuest, and CheckAlready tests whether it is
 * already fulfilled. Afterwards observer events and custom triggers lead to ClearQuest, which
 * saves a cleared flag and schedules NextQuest after a delay. That flag carries the state across
 * the wait, so an interrupted step is taken up again at the next Init. The scene's trigger targets
 * are kept here too, for finding the nearest one to aim a camera at.
 */
#include "game/world/QuestManager.h"

#include <set>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraBlend.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/ResourceManager.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveQuestData.h"
#include "game/sdk/Review.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"
#include "game/world/CustomTriggerEventTag.h"
#include "game/world/QuestScriptable.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {
SaveQuestData::Controller* QuestRecord() { return WorldRecords::Of<SaveQuestData>(); }
SaveOptionData::Controller* OptionRecord() { return WorldRecords::Of<SaveOptionData>(); }
IslandType CurrentIsland() {
    SaveQuestData::Controller* q = QuestRecord();
    return q ? q->GetCurrentIsland() : IslandType::FOREST;
}
// A label for log messages: the display name of the resource, or the guid when the quest has no
// resource path.
std::string NameOf(const QuestScriptable* q) {
    if (!q) return "<none>";
    const std::string& path = q->GetResourcePath();
    return path.empty() ? q->guid : Resources::DisplayName(path + ".json");
}
}  // namespace

QuestScriptable* ResourceManager::GetQuest(const std::string& guid) {
    // Without this, an empty guid would match a quest whose own guid was left blank.
    if (guid.empty()) return nullptr;
    return FindIn<QuestScriptable>("Quest", [&guid](const QuestScriptable& q) { return q.guid == guid; });
}

void QuestManager::LoadInit() { Instance(); }

void QuestManager::CheckContent(const std::string& folder) {
    ResourceManager* resources = ResourceManager::Instance();
    std::set<std::string> seen;
    const auto& all = resources->GetAllResource<QuestScriptable>(folder);
    for (const auto& r : all) {
        const QuestScriptable* q = r.Get();
        if (!q) continue;
        // A blank guid is reported by itself and not added to the set, so two blank quests are not
        // also reported as duplicates.
        if (q->guid.empty()) Log::Error("{}: /guid: the quest has no guid", NameOf(q));
        else if (!seen.insert(q->guid).second)
            Log::Error("{}: /guid: {} is another quest's guid too", NameOf(q), q->guid);
        const QuestScriptable* next = q->NextQuest();
        if (!next) continue;
        const QuestScriptable* found = next->guid.empty() ? nullptr : resources->FindIn<QuestScriptable>(
            folder, [&next](const QuestScriptable& c) { return c.guid == next->guid; });
        // The lookup has to return the very same object. If quests A and B share a guid and the
        // link names B, the search may return A, and the chain would go on with the wrong quest.
        if (found != next)
            Log::Error("{}: /nextQuest: {} is not a quest of \"{}\" under its own guid", NameOf(q), NameOf(next), folder);
    }
}

void QuestManager::Awake() {
    using Q = GameObserverType::Quest;
    GameObserverStatic::SetListener(this, Q::ON_CHANGE_GATHER_ITEM, [this] { OnChangeGather(); });
    GameObserverStatic::SetListener(this, Q::ON_CHANGE_KILL_COUNT, [this] { OnChangeKillCount(); });
    GameObserverStatic::SetListener(this, GameObserverType::Player::ON_PLAYER_EQUIPMENT_CHANGE,
                                    [this] { OnChangeEquipment(); });
    GameObserverStatic::SetListener(this, Q::ON_CHANGE_ISLAND, [this] { OnChangeIsland(); });

    // The panel reaches the quest state through these static hooks. Each one looks up the record
    // or the manager when called and copes with its absence, so none of them holds a pointer that
    // could go stale.
    UIQuest::isQuestCleared = [] {
        SaveQuestData::Controller* q = QuestRecord();
        return q && q->GetQuestClear(q->GetCurrentIsland());
    };
    UIQuest::questNavigation = [] {
        if (QuestManager::InstanceExist()) QuestManager::Instance()->QuestNavigation();
    };
    UIQuest::getHeadQuestToggle = [] {
        SaveQuestData::Controller* q = QuestRecord();
        return q ? q->GetHeadQuestToggle() : true;
    };
    UIQuest::setHeadQuestToggle = [](bool value) {
        if (SaveQuestData::Controller* q = QuestRecord()) q->SetHeadQuestToggle(value);
    };

    // Static, so the content check runs once per process even when the manager is made again.
    static bool checked = false;
    if (!checked) {
        checked = true;
        CheckContent();
    }

    // Targets that woke before the manager was made.
    for (CustomTriggerEventTag* t : World::Current().FindObjectsOfType<CustomTriggerEventTag>(true)) t->Init(this);

    // Kept for OnDestroy, which compares it with the world current at that time.
    sceneLoadedWorld = &World::Current();
    sceneLoadedHandle = SceneManager::Get().sceneLoaded.AddListener([this](Scene&) { OnSceneLoaded(); });
    // The scene already there when the manager is made gets its panel too.
    StartPanelLoop();
}

void QuestManager::OnDestroy() {
    // The listener was added while sceneLoadedWorld was current, so the handle is given back only
    // if that same world is still there.
    if (sceneLoadedHandle && World::HasCurrent() && &World::Current() == sceneLoadedWorld)
        SceneManager::Get().sceneLoaded.RemoveListener(sceneLoadedHandle);
    sceneLoadedHandle = 0;
}

void QuestManager::Update() {
    if (!Input::Get().GetKeyDown(KeyCode::Q)) return;
    if (!current) {
        Log::Warning("QuestManager: Q pressed without a current quest; nothing to clear");
        return;
    }
    // Not forced, so another press while the cleared quest waits for its next step changes
    // nothing.
    ClearQuest(false);
}

void QuestManager::OnSceneLoaded() { StartPanelLoop(); }

void QuestManager::StartPanelLoop() {
    // A second scene load may come while the first loop still polls; ending the old one keeps two
    // loops from each making a panel.
    if (panelLoop) panelLoop->Kill();
    Ref<QuestManager> self(this);
    auto panelMissing = [self] {
        QuestManager* m = self.Get();
        if (!m) return false;
        UIQuest* ui = m->questUI.Get();
        // A panel already being destroyed counts as missing, so the one from the scene being left
        // does not stop a new one from being made.
        return !ui || ui->IsDestroying();
    };
    panelLoop = TaskUtil::TaskWhile(
        this, PANEL_POLL, 0.f,
        [self] {
            QuestManager* m = self.Get();
            UIManager* ui = m ? UIManager::Instance() : nullptr;
            if (!ui) return;
            UIBase* made = ui->ShowAlwaysViewUI(QUEST_UI);
            auto* panel = dynamic_cast<UIQuest*>(made);
            if (!panel) {
                // The template is missing or not a quest panel: one error, and no panel here.
                if (made) Log::Error("QuestManager: \"{}\" has no UIQuest on its root", QUEST_UI);
                // Ends the loop, since the same failure would otherwise come back at every poll.
                if (m->panelLoop) m->panelLoop->Kill();
                return;
            }
            // Stored before Init, because SetQuest writes its title, icon and progress to the
            // panel.
            m->questUI = Ref<UIQuest>(panel);
            m->Init();
        },
        panelMissing);
}

void QuestManager::Init() {
    SaveQuestData::Controller* q = QuestRecord();
    if (!q) return;
    const std::optional<std::string> forest = q->GetCurrentQuest(IslandType::FOREST);
    // Seeds the forest chain with its root quest when nothing is saved yet, so the read below
    // finds a quest on a first play.
    if (!forest || forest->empty()) q->SetQuest(ROOT_QUEST_FOREST, IslandType::FOREST);
    // An island without a saved quest yields an empty guid, which SetQuest ignores without logging
    // an error.
    SetQuest(q->GetCurrentQuest(q->GetCurrentIsland()).value_or(""));
}

// Makes a quest current, saves it for the current island and resets the panel. An unknown guid
// changes nothing, so current and the record keep their last valid quest.
void QuestManager::SetQuest(const std::string& guid) {
    QuestScriptable* quest = ResourceManager::Instance()->GetQuest(guid);
    if (!quest) {
        if (!guid.empty()) Log::Error("QuestManager: no quest in \"Quest\" has the guid '{}'; the current quest stays", guid);
        return;
    }
    current = Ref<QuestScriptable>(quest);
    SaveQuestData::Controller* q = QuestRecord();
    if (q) q->SetQuest(guid, q->GetCurrentIsland());
    if (UIQuest* ui = QuestUI()) {
        ui->SetText(quest->titleLocal, false);
        ui->SetCheck(false);
        ui->SetProgressText(GetQuestMaxProgress(), 0);
        ui->SetIcon(quest);
    }
    // Runs after the panel is reset: a quest that is already fulfilled sets full progress and the
    // check mark, which the reset would otherwise wipe out.
    CheckAlready();
    if (guid == REVIEW_QUEST) {
        SaveOptionData::Controller* options = OptionRecord();
        // The saved option keeps the request to once per save, even if this quest is set again
        // after a reload. A requestReview callback, when present, replaces the default call.
        if (options && !options->GetReview()) {
            if (requestReview) requestReview();
            else Lumbrook::Review::RequestReview();
            options->SetReview(true);
        }
    }
}

// Catches progress made before the quest became current, for which no further change event need
// come. With 12 items gathered and 10 required, the quest clears as soon as it is set.
void QuestManager::CheckAlready() {
    const QuestScriptable* quest = current.Get();
    SaveQuestData::Controller* q = QuestRecord();
    if (!quest || !q) return;
    // The flag is still up when the wait before the next quest was cut short. The clear must be
    // forced here, as ClearQuest otherwise returns early for a quest already marked cleared.
    if (q->GetQuestClear(q->GetCurrentIsland())) {
        ClearQuest(true);
        return;
    }
    bool met = false;
    switch (quest->conditionType) {
        case QuestConditionType::CUSTOM: met = q->GetIsContainQuestTrigger(quest->customEventTriggerTag); break;
        case QuestConditionType::GET:
            if (const Item* item = quest->getRequireItems.Item.Get())
                met = q->GetGatherCount(item->ID) >= quest->getRequireItems.Count;
            break;
        case QuestConditionType::UPGRADE:
            if (const Equipment* need = quest->equipments.Get()) {
                PlayerSaveData::Controller* player = WorldRecords::Player();
                const Equipment* have = player ? player->GetCurrentEquipmentData(need->Type) : nullptr;
                // Compares with at least the required tier, so a hero who is already past it
                // fulfils the quest too.
                met = have && have->Tier >= need->Tier;
            }
            break;
        case QuestConditionType::KILL:
            if (const NPCScriptableObject* npc = quest->killTarget.npc.Get())
                met = q->GetKillCount(npc->ID) >= quest->killTarget.Count;
            break;
    }
    if (met) ClearQuest(true);
}

int QuestManager::GetQuestMaxProgress() const {
    const QuestScriptable* quest = current.Get();
    if (!quest) return 1;
    switch (quest->conditionType) {
        case QuestConditionType::KILL: return quest->killTarget.Count;
        case QuestConditionType::GET: return quest->getRequireItems.Count;
        // CUSTOM and UPGRADE quests have no count, so they are a single step: 0 of 1, then 1 of 1.
        default: return 1;
    }
}

// With 5 needed, a count of 3 updates the panel and a count of 5 or more clears the quest;
// overshooting is fine.
void QuestManager::ShowProgress(int have) {
    const int needed = GetQuestMaxProgress();
    if (have < needed) {
        if (UIQuest* ui = QuestUI()) ui->SetProgressText(needed, have);
    } else {
        ClearQuest(false);
    }
}

void QuestManager::OnChangeGather() {
    const QuestScriptable* quest = current.Get();
    SaveQuestData::Controller* q = QuestRecord();
    // Counts can change while another kind of quest is current; those events are ignored here, and
    // CheckAlready reads the count if a GET quest follows.
    if (!quest || !q || quest->conditionType != QuestConditionType::GET) return;
    const Item* item = quest->getRequireItems.Item.Get();
    if (!item) return;
    ShowProgress(q->GetGatherCount(item->ID));
}

void QuestManager::OnChangeKillCount() {
    const QuestScriptable* quest = current.Get();
    SaveQuestData::Controller* q = QuestRecord();
    if (!quest || !q || quest->conditionType != QuestConditionType::KILL) return;
    const NPCScriptableObject* npc = quest->killTarget.npc.Get();
    if (!npc) return;
    ShowProgress(q->GetKillCount(npc->ID));
}

void QuestManager::OnChangeEquipment() {
    const QuestScriptable* quest = current.Get();
    if (!quest || quest->conditionType != QuestConditionType::UPGRADE) return;
    const Equipment* need = quest->equipments.Get();
    PlayerSaveData::Controller* player = WorldRecords::Player();
    if (!need || !player) return;
    const Equipment* have = player->GetCurrentEquipmentData(need->Type);
    if (have && have->Tier >= need->Tier) ClearQuest(false);
}

void QuestManager::OnChangeIsland() {
    SaveQuestData::Controller* q = QuestRecord();
    // When the new island has no saved quest, the empty guid makes SetQuest return and the
    // previous quest stays current.
    if (q) SetQuest(q->GetCurrentQuest(q->GetCurrentIsland()).value_or(""));
}

void QuestManager::CustomQuestTrigger(const std::string& tag) {
    const QuestScriptable* quest = current.Get();
    if (!quest || quest->conditionType != QuestConditionType::CUSTOM) return;
    // Needs the whole tag to be equal, unlike the camera search in NextQuest, which accepts a tag
    // contained in a longer text.
    if (quest->customEventTriggerTag == tag) ClearQuest(false);
}

// Marks the current quest cleared and schedules the step to the next one. Without force a quest
// already marked is left alone, so repeated events after the goal do no more; force serves
// CheckAlready, which has to restart the step for a saved flag.
void QuestManager::ClearQuest(bool force) {
    const QuestScriptable* quest = current.Get();
    SaveQuestData::Controller* q = QuestRecord();
    if (!quest || !q) return;
    const IslandType island = q->GetCurrentIsland();
    if (q->GetQuestClear(island) && !force) return;
    const int needed = GetQuestMaxProgress();
    if (UIQuest* ui = QuestUI()) ui->SetProgressText(needed, needed);
    // Saved before the delay starts, so leaving during the wait does not lose the clear.
    q->SetQuestClear(true, island);
    if (UIQuest* ui = QuestUI()) ui->SetCheck(true);
    // One step per cleared quest: a scene load inside the 2 s clears it again, and a second
    // step would pay twice and skip the next quest.
    if (IsNextQuestPending() && pendingGuid == quest->guid) return;
    // Reached with a step still pending only when that step belongs to a different quest; it is
    // replaced.
    if (pendingNext) pendingNext->Kill();
    pendingGuid = quest->guid;
    Ref<QuestManager> self(this);
    pendingNext = TaskUtil::TaskDelay(this, NEXT_QUEST_DELAY, [self, guid = quest->guid] {
        QuestManager* m = self.Get();
        if (!m) return;
        // Emptied before NextQuest runs, because the quest set there may be fulfilled already and
        // schedule its own step, which a later reset would throw away.
        m->pendingNext.reset();
        m->pendingGuid.clear();
        const QuestScriptable* now = m->current.Get();
        // An island change during the wait can make another quest current; the step for the old
        // one is then dropped.
        if (now && now->guid == guid) m->NextQuest();
    });
}

// Pays the rewards, aims the completion camera and makes the following quest current. All checks
// that can stop the chain come before the payment, so a stopped step gives nothing.
void QuestManager::NextQuest() {
    QuestScriptable* quest = current.Get();
    SaveQuestData::Controller* q = QuestRecord();
    if (!quest || !q) return;
    const IslandType island = q->GetCurrentIsland();
    // Only a quest that is still cleared moves on.
    if (!q->GetQuestClear(island)) return;
    const QuestScriptable* next = quest->NextQuest();
    // At the end of the chain the cleared flag stays up and the last quest remains current.
    if (!next) return;
    // Resolved before anything is paid: a next quest the chain cannot reach would leave this
    // one current and pay it again at every clear.
    const QuestScriptable* resolved = ResourceManager::Instance()->GetQuest(next->guid);
    if (!resolved) {
        Log::Error("{}: /nextQuest: {} is not a quest of \"Quest\"; the chain stops here", NameOf(quest), NameOf(next));
        return;
    }
    if (PlayerSaveData::Controller* player = WorldRecords::Player())
        for (const auto& reward : quest->rewardDatas)
            if (reward.type == QuestRewardType::XP) player->GetExp(reward.xpValue);
    const Vector3 hero = HeroPosition();
    for (const auto& entry : quest->completeDatas) {
        if (entry.type != QuestCompleteType::CAMERA) continue;
        const QuestTriggerData* best = Nearest(hero, [&entry](const QuestTriggerData& d) {
            // The target's tag may be just a part of navigationTag, so one entry can name several
            // targets and the nearest active one wins. The empty test is needed because an empty
            // string is found in every text.
            return !d._tag.empty() && entry.navigationTag.find(d._tag) != std::string::npos &&
                   d._transform->GetSceneObject()->ActiveInHierarchy();
        });
        if (!best) continue;
        if (CameraManager* cam = CameraManager::Instance())
            cam->SetCustomCamera(NAVIGATION_CAMERA, COMPLETE_CAMERA_TIME, 1.f, static_cast<int>(CameraBlendStyle::HardOut),
                                 best->_transform.Get());
    }
    // Lowered before SetQuest, whose CheckAlready would otherwise read the flag as belonging to
    // the new quest and clear it straight away.
    q->SetQuestClear(false, island);
    SetQuest(resolved->guid);
}

// No value means the island kind has no root quest here, which GetRootQuest turns into null.
std::optional<std::string> QuestManager::GetRootQuestGuid(IslandType islandType) {
    if (islandType == IslandType::FOREST) return std::string(ROOT_QUEST_FOREST);
    return std::nullopt;
}

QuestScriptable* QuestManager::GetRootQuest(IslandType islandType) {
    std::optional<std::string> guid = GetRootQuestGuid(islandType);
    return guid ? ResourceManager::Instance()->GetQuest(*guid) : nullptr;
}

void QuestManager::RegisterTrigger(const std::string& guid, CustomTriggerEventTag* tag) {
    if (!tag) return;
    // Each registration also drops entries whose target no longer exists, so the map does not keep
    // growing over scene changes.
    std::erase_if(triggers, [](const auto& kv) { return !kv.second.Alive(); });
    triggers[guid] = QuestTriggerData{tag->tag, Ref<CustomTriggerEventTag>(tag), Ref<Transform>(tag->GetTransform())};
}

// Returns the closest living target that passes the filter, or null. The pointer leads into the
// triggers map, so use it before another registration can erase entries.
const QuestTriggerData* QuestManager::Nearest(const Vector3& from,
                                              const std::function<bool(const QuestTriggerData&)>& take) const {
    const QuestTriggerData* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& [key, d] : triggers) {
        if (!d.Alive() || !take(d)) continue;
        const Vector3 delta = d._transform->GetPosition() - from;
        // Squared distance orders targets the same way without a square root: an offset of (3, 0,
        // 4) gives 25. On a tie the strict comparison keeps the one met first.
        const float distance = glm::dot(delta, delta);
        if (!best || distance < bestDistance) {
            best = &d;
            bestDistance = distance;
        }
    }
    return best;
}

Vector3 QuestManager::HeroPosition() const {
    Transform* hero = WorldSeams::HeroTransform();
    // Without a hero the search measures from the world origin, so a target can still be chosen.
    return hero ? hero->GetPosition() : Vector3(0.f);
}
