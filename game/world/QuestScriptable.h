#pragma once
// One quest of an island's chain (folder "Quest", found by guid): what it asks for (gather,
// upgrade, kill or a scripted moment), what it pays and what it shows when it is left, and
// the quest after it. Header only: the quest panel (game/ui) reads it without linking the
// world layer.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/characters/NPCScriptableObject.h"
#include "game/foundation/VerificationObject.h"
#include "game/world/IslandType.h"

enum class QuestRewardType { XP = 0 };
enum class QuestCompleteType { CAMERA = 0 };
enum class QuestConditionType { GET = 0, UPGRADE = 1, CUSTOM = 2, KILL = 3 };

template <>
struct engine::EnumNames<QuestRewardType> {
    static constexpr std::pair<QuestRewardType, std::string_view> table[] = {{QuestRewardType::XP, "XP"}};
};
template <>
struct engine::EnumNames<QuestCompleteType> {
    static constexpr std::pair<QuestCompleteType, std::string_view> table[] = {{QuestCompleteType::CAMERA, "CAMERA"}};
};
template <>
struct engine::EnumNames<QuestConditionType> {
    using T = QuestConditionType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::GET, "GET"}, {T::UPGRADE, "UPGRADE"}, {T::CUSTOM, "CUSTOM"}, {T::KILL, "KILL"}};
};

// A KILL goal: the creature (by its stat asset's ID) and how many.
struct KillTarget {
    engine::Ref<NPCScriptableObject> npc;
    int Count = 0;

    template <class A>
    void Fields(A& a) {
        a("npc", npc)("Count", Count);
    }
};

class QuestScriptable : public VerificationObject {
public:
    struct RewardData {
        QuestRewardType type = QuestRewardType::XP;
        int xpValue = 0;

        QuestRewardType Type() const { return type; }
        int XPValue() const { return xpValue; }
        template <class A>
        void Fields(A& a) {
            a("type", type)("xpValue", xpValue);
        }
    };
    struct CompleteData {
        QuestCompleteType type = QuestCompleteType::CAMERA;
        // Matched as a text that contains a target's tag.
        std::string navigationTag;

        QuestCompleteType Type() const { return type; }
        const std::string& NavigationTag() const { return navigationTag; }
        template <class A>
        void Fields(A& a) {
            a("type", type)("navigationTag", navigationTag);
        }
    };

    std::string guid;
    IslandType islandType = IslandType::FOREST;
    engine::Ref<engine::Sprite> questIcon;
    engine::LocalizedString titleLocal;
    std::vector<RewardData> rewardDatas;
    engine::Ref<QuestScriptable> nextQuest;
    QuestConditionType conditionType = QuestConditionType::GET;
    ItemStack getRequireItems;
    engine::Ref<Equipment> equipments;
    KillTarget killTarget;
    std::string customEventTriggerTag;
    std::vector<std::string> navigationTag;
    std::vector<CompleteData> completeDatas;

    template <class A>
    void Fields(A& a) {
        a("guid", guid)("islandType", islandType)("questIcon", questIcon)("titleLocal", titleLocal)(
            "rewardDatas", rewardDatas)("nextQuest", nextQuest)("conditionType", conditionType)(
            "getRequireItems", getRequireItems)("equipments", equipments)("killTarget", killTarget)(
            "customEventTriggerTag", customEventTriggerTag)("navigationTag", navigationTag)("completeDatas",
                                                                                             completeDatas);
    }

    // Authoring-time only; play never calls it.
    void Verification() override {}
    // The editor's GUID maker.
    void NewGuid() { guid = engine::text::NewGuid(); }

    const std::string& Guid() const { return guid; }
    engine::Sprite* QuestIcon() const { return questIcon.Get(); }
    const engine::LocalizedString& TitleLocal() const { return titleLocal; }
    const std::vector<RewardData>& RewardDatas() const { return rewardDatas; }
    QuestScriptable* NextQuest() const { return nextQuest.Get(); }
    QuestConditionType ConditionType() const { return conditionType; }
    const ItemStack& GetRequireItem() const { return getRequireItems; }
    const KillTarget& GetKillTarget() const { return killTarget; }
    const std::string& CustomEventTriggerTag() const { return customEventTriggerTag; }
    const std::vector<std::string>& NavigationTag() const { return navigationTag; }
    const std::vector<CompleteData>& CompleteDatas() const { return completeDatas; }
};
