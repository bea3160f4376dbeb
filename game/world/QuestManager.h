#pragma once
// The island's quest chain. Keeps the current quest of the current island, opens the quest
// panel ("UI/Quest") in every scene that has a screen manager, clears the quest on the
// game's progress events and, 2 s later, pays it, swings the camera to its target and makes
// the next quest current. Quest targets (CustomTriggerEventTag) register here; the panel's
// tap runs the navigation to the nearest one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/Singleton.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/UIQuest.h"
#include "game/world/IslandType.h"
#include "game/world/QuestScriptable.h"
#include "game/world/QuestTriggerData.h"

class QuestManager : public SingletonStatic<QuestManager> {
public:
    static constexpr const char* ROOT_QUEST_FOREST = "e57b7cbf-13d9-46ca-9f59-935990d536f2";
    // The quest at which the store's review prompt is asked for, once.
    static constexpr const char* REVIEW_QUEST = "7d7be67b-006f-419a-89fb-5f34ef1d94a9";
    static constexpr const char* QUEST_UI = "UI/Quest";
    static constexpr const char* NAVIGATION_CAMERA = "QuestNavigationCamera";
    static constexpr const char* SWIRL = "Particle/FX_Swirl_03";
    static constexpr float PANEL_POLL = 1.f;
    static constexpr float NEXT_QUEST_DELAY = 2.f;
    static constexpr float COMPLETE_CAMERA_TIME = 4.f;
    static constexpr float NAVIGATION_CAMERA_TIME = 2.5f;
    static constexpr float SWIRL_TIME = 3.f;

    static void LoadInit();

    UIQuest* QuestUI() const { return questUI.Get(); }
    QuestScriptable* currentQuest() const { return current.Get(); }
    const std::map<std::string, QuestTriggerData>& questTriggerTransformDic() const { return triggers; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void OnSceneLoaded();
    void SetQuest(const std::string& guid);
    void ClearQuest(bool force);
    void NextQuest();
    void CheckAlready();
    void CustomQuestTrigger(const std::string& tag);
    int GetQuestMaxProgress() const;
    // The panel's tap: the camera to the nearest target of the current quest.
    void QuestNavigation();

    void OnChangeGather();
    void OnChangeKillCount();
    void OnChangeEquipment();
    void OnChangeIsland();

    static std::optional<std::string> GetRootQuestGuid(IslandType islandType);
    static QuestScriptable* GetRootQuest(IslandType islandType);

    // A target's registration under a fresh guid; targets whose objects are gone are dropped
    // first, so the registry does not grow with every scene load.
    void RegisterTrigger(const std::string& guid, CustomTriggerEventTag* tag);
    // The registered target nearest to `from` whose tag the predicate takes; nullptr for none.
    const QuestTriggerData* Nearest(const engine::Vector3& from,
                                    const std::function<bool(const QuestTriggerData&)>& take) const;

    // Every quest asset of the folder: an empty or repeated guid, a next quest that is not a
    // quest of the folder under its own guid. One error each, naming the file; run on "Quest"
    // when the first manager is made.
    static void CheckContent(const std::string& folder = "Quest");

    // The store's review prompt; unset, Lumbrook.Review (tests count it here).
    static inline std::function<void()> requestReview;
    // Whether the 2 s step to the next quest is waiting.
    bool IsNextQuestPending() const { return pendingNext && !pendingNext->IsKill(); }

private:
    void StartPanelLoop();
    void ShowProgress(int have);
    engine::Vector3 HeroPosition() const;

    engine::Ref<UIQuest> questUI;
    engine::Ref<QuestScriptable> current;
    std::map<std::string, QuestTriggerData> triggers;
    std::shared_ptr<TaskUtil::WhileTaskMethod> panelLoop;
    std::shared_ptr<TaskUtil::DelayTaskMethod> pendingNext;
    std::string pendingGuid;  // the cleared quest the pending step belongs to
    uint64_t sceneLoadedHandle = 0;
    engine::World* sceneLoadedWorld = nullptr;
};
