/*
 * Holds the lists of content names that the game's code uses as text, and hands each one out by
 * const reference. A list is built on its first call and then lives for the whole run. Where a
 * class has a constant for a name, the list uses that constant, so a change there reaches the
 * check by itself; the literal names must be kept equal to the text used elsewhere. The rules in
 * ContentRules.cpp compare these lists with the loaded content. Only the camera list looks at
 * content here, through predicates that are handed a scene.
 */
#include "game/check/CodeNames.h"

#include "game/characters/Companion.h"
#include "game/characters/CompanionDatas.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/Draw2DMesh.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/ObtainableItem.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerEquipment.h"
#include "game/characters/PlayerManager.h"
#include "game/check/ContentCheck.h"
#include "game/save/AlertManager.h"
#include "game/save/AlertType.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/NewSkinUIBase.h"
#include "game/ui/SettingUI.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/DoubleSpeedRVUIBase.h"
#include "game/ui/screens/InventoryCaller.h"
#include "game/ui/screens/InventoryUI.h"
#include "game/world/WorldResourceRV.h"

namespace code_names {

using P = engine::AnimatorParameterType;

const std::vector<AnimatorNeed>& AnimatorNeeds() {
    // A row reads: component type, animator field, parameters with their kinds, awaited events,
    // state hooks, and whether the equipment's swing triggers are wanted too. The Animators rule
    // compares the component type exactly, so a row does not cover derived types. GoblinMerchant
    // has two rows because it has two animator fields.
    static const std::vector<AnimatorNeed> needs = {
        {"Player", "animator", {{"Intro", P::Trigger}, {"IntroNext", P::Trigger}}, {}, {}, false},
        {"PlayerMovement", "animator", {{"Moving", P::Bool}, {"MoveAnimationSpeed", P::Float}}, {}, {}, false},
        {"PlayerAttack", "animator", {{"Speed", P::Float}}, {"AttackTriggerOn", "AttackTriggerOff"}, {"SwingAnimation"}, true},
        {"Enemy", "animator", {{"OnDie", P::Trigger}, {"Attack", P::Trigger}, {"Move", P::Bool}, {"Sleep", P::Bool}}, {},
         {"DieAnimation"}, false},
        {"Companion", "animator", {{"Swing", P::Trigger}, {"Hired", P::Trigger}, {"Hello", P::Trigger}, {"Sleep", P::Bool}},
         {"AttackTriggerOn", "AttackTriggerOff"}, {}, false},
        {"GoblinMerchant", "goblinAnimtor", {{"Clap", P::Trigger}}, {}, {}, false},
        {"GoblinMerchant", "skinAnimator", {{"Hurray", P::Trigger}}, {}, {}, false},
    };
    return needs;
}

const std::vector<std::string>& SoundAliases() {
    // Compared letter for letter, spaces and case included. An alias counts as present only when
    // its sound entry also has a clip.
    static const std::vector<std::string> names = {"Eat2", "InventoryOpen", "Item Pickup", "Axe Hit", "Pickaxe Hit",
                                                   "Sword Hit"};
    return names;
}

const std::vector<std::string>& PoolPaths() {
    // An entry is satisfied by a template file at this path, or by a pool alias of this name whose
    // own Path leads to a template.
    static const std::vector<std::string> paths = {
        PlayerEquipment::AXE_HIT_EFFECT,
        PlayerEquipment::PICKAXE_HIT_EFFECT,
        PlayerEquipment::SWORD_HIT_EFFECT,
        Companion::kDustPath,
        NPCBeacon::kDustPath,
        "Particle/Sleep Particle",
        "Particle/GenericDeath",
        "Particle/LevelupCylinderYellow",
        DoubleSpeedRVUIBase::kTrailPath,
        "UI/Hp bar",
        "UI/Floating Icon",
        FloatingTextManager::TEXT_PATH,
        InventoryUI::kSlotPath,
        CombinedInventoryUI::kEmptySlotPath,
        CombinedInventoryUI::kSkinSlotPath,
        ObtainableItem::POOL_KEY,
        WorldResourceRV::POOL_KEY,
    };
    return paths;
}

const std::vector<std::string>& ResourcePaths() {
    // Unlike the pool paths, these can't be met by an alias: an asset or template file must exist
    // at the path.
    static const std::vector<std::string> paths = {
        NewSkinUIBase::kPath,      NewSkinUIBase::kDummyPath,  PlayerManager::kDummyPath, InventoryCaller::kScreenPath,
        Draw2DMesh::MATERIAL_PATH, CompanionDatas::kPath,      Player::kPermanentCompanionPath,
    };
    return paths;
}

const std::vector<CustomCamera>& CustomCameras() {
    // Makes a predicate that is true for a scene with a component of exactly this type. It keeps
    // the bare pointer, so the text passed in must outlive the list, as a string literal does.
    auto holds = [](const char* type) {
        return [type](const ContentFile& scene) {
            for (const ContentTree::Component& c : scene.tree.components)
                if (c.type == type) return true;
            return false;
        };
    };
    static const std::vector<CustomCamera> cameras = {
        {CompanionSpawnBeacon::kFocusCamera, "a companion beacon", holds("CompanionSpawnBeacon")},
        // The hero's first-run intro plays where the intro scene places him.
        {"IntroVirtualCamera", "the hero's intro", [](const ContentFile& scene) { return scene.path == "Intro"; }},
    };
    return cameras;
}

const std::vector<std::pair<std::string, std::string>>& StringKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = [] {
        std::vector<std::pair<std::string, std::string>> k = {
            {"UI", "DEAD_REVIVE"},
            {SettingUI::TABLE, SettingUI::TOGGLE_ON},
            {SettingUI::TABLE, SettingUI::TOGGLE_OFF},
        };
        // The text AlertTypeName gives is itself the key, so renaming an alert type changes the
        // key looked for in the string tables.
        for (AlertType a : {AlertType::DATABASE_NETWORK_ERROR, AlertType::DATABASE_LINK_ERROR,
                            AlertType::DATABASE_UNKNOWN_ERROR, AlertType::RESTART})
            k.emplace_back(AlertManager::TABLE, std::string(AlertTypeName(a)));
        return k;
    }();
    return keys;
}

}  // namespace code_names
