#pragma once
// The event bus keys. A key is an enum value boxed with its enum type: Quest ON_CHANGE_QUEST
// (0) and World ON_CHANGE_BREAK_LIST (0) are different keys.
struct GameObserverType {
    enum class Player {
        ON_PLAYER_POSITION_CHANGE = 0,
        ON_PLAYER_STATUS_CHANGE = 1,
        ON_PLAYER_EQUIPMENT_CHANGE = 2,
        ON_APPLY_HUNGER_SYSTEM = 3,
        ON_APPLY_STAMINA_SYSTEM = 4,
        ON_PLAYER_EXP_CHANGE = 5,
        ON_PLAYER_LEVEL_CHANGE = 6,
    };
    enum class Inventory { ON_CHANGE_INVENTORY = 0, ON_INVENTORY_FULL = 1 };
    enum class Save { ON_LOAD_DATA = 0 };
    enum class Option { ON_CHANGE_HAPTICS = 0, ON_CHANGE_SOUNDS = 1, ON_CHANGE_SURVEY = 2 };
    enum class Quest {
        ON_CHANGE_QUEST = 0,
        ON_COMPLTE_CUSTOM_QUEST_EVENT = 1,
        ON_CHANGE_HEAD_QUEST_TOGGLE = 2,
        ON_CHANGE_GATHER_ITEM = 3,
        ON_CHANGE_KILL_COUNT = 4,
        ON_CHANGE_ISLAND = 5,
    };
    enum class World {
        ON_CHANGE_BREAK_LIST = 0,
        ON_CHANGE_DISPOSABLE_FLAG = 1,
        ON_CHANGE_CRAFTING_QUEUE = 2,
        ON_SKIP_CRAFTING_QUEUE = 3,
        ON_CHANGE_RESOURCE_RV = 4,
        ON_CHANGE_REWARD_OBJECT = 5,
        ON_CHANGE_BRIDGE = 6,
    };
};
