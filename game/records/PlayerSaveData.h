#pragma once
// The hero's record: scene and position per scene, health, hunger, stamina, equipped ids,
// level and experience, skins, the intro and companion-trial flags (all cloud-kept), and two
// run-time values that steer the next scene start.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/characters/Equipment.h"
#include "game/records/RecordBase.h"

// A level from the cloud outside the table is reported once, here, where the cloud child is
// known; the controller then leaves experience alone until the level is set again.
class DLevel : public DInt {
public:
    using DInt::DInt;
    void Init(const DataSnapshot& data) override;
};

// What SavePlayerStatus copies from the hero.
struct PlayerStatus {
    int maxHp = 20, currentHp = 20;
    int maxHunger = 100, currentHunger = 100;
    int maxStamina = 100, currentStamina = 100;
};

class PlayerSaveData : public RecordBase<PlayerSaveData> {
public:
    static constexpr float hungerCunsumeRepeatTime = 5.5f;
    static constexpr float lowStaminaPlayerAnimationSpeedPenalty = -0.3f;
    // Entry n is the experience needed to leave level n; level 12, the last, has none.
    static constexpr std::array<int, 12> requiredEXP = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550};
    static constexpr int kMaxLevel = 12;
    static constexpr const char* kDefaultSkin = "5202bd8a-f307-4c7a-9e58-eb1aef009944";
    static inline const engine::Vector3 kIntroPosition{0.5f, 0.7f, -36.f};
    static inline const engine::Vector3 kGamePosition{20.5f, 0.3f, -20.8f};

    PlayerSaveData();

    DString playerScene{"Intro"};
    FBDictionary<DVector3> playerPosition;
    DInt playerMaxHp{20};
    DInt playerCurrentHp{20};
    DBool _hungerSystemApply{false};
    DInt playerMaxHunger{100};
    DInt playerCurrentHunger{100};
    DBool _staminaSystemApply{false};
    DInt playerMaxStamina{100};
    DInt playerCurrentStamina{100};
    DInt currentSwordID{1};
    DInt currentPickaxeID{2};
    DInt currentAxeID{3};
    DInt currentChestArmorID{100};
    DBool intro{false};
    DLevel playerLevel{1};
    DInt playerExp{0};
    DString playerSkin{kDefaultSkin};
    FBList<DString> ownedSkins;
    DBool usedTrial{false};

    // Run time only.
    bool revive = false;
    std::string portalName;

    // The equipment asset with that ID (folder "Equipment"), or nullptr with one error.
    static Equipment* GetEquipmentData(int id);

    std::string GetKey() const override { return "PLAYER"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        using T = FBDatabase::FBType;
        v.Cloud("Scene", T::SINGLE, playerScene);
        v.Cloud("Position", T::DICTIONARY, playerPosition);
        v.Cloud("Player/Max HP", T::SINGLE, playerMaxHp);
        v.Cloud("Player/Current HP", T::SINGLE, playerCurrentHp);
        v.Cloud("Player/Hunger System Apply", T::SINGLE, _hungerSystemApply);
        v.Cloud("Player/Max Hunger", T::SINGLE, playerMaxHunger);
        v.Cloud("Player/Current Hunger", T::SINGLE, playerCurrentHunger);
        v.Cloud("Player/Stamina System Apply", T::SINGLE, _staminaSystemApply);
        v.Cloud("Player/Max Stamina", T::SINGLE, playerMaxStamina);
        v.Cloud("Player/Current Stamina", T::SINGLE, playerCurrentStamina);
        v.Cloud("Equipment/SwordID", T::SINGLE, currentSwordID);
        v.Cloud("Equipment/PickaxeID", T::SINGLE, currentPickaxeID);
        v.Cloud("Equipment/AxeID", T::SINGLE, currentAxeID);
        v.Cloud("Equipment/ChestArmorID", T::SINGLE, currentChestArmorID);
        v.Cloud("Player/Intro", T::SINGLE, intro);
        v.Cloud("Player/Level", T::SINGLE, playerLevel);
        v.Cloud("Player/Exp", T::SINGLE, playerExp);
        v.Cloud("Player/currentSkin", T::SINGLE, playerSkin);
        v.Cloud("Player/ownedSkins", T::SINGLE, ownedSkins);
        v.Cloud("Companion/usedTrial", T::SINGLE, usedTrial);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(PlayerSaveData* d) : data(d) {}

        // Position per scene.
        void SavePlayerPositon(float x, float y, float z);
        // A scene without an entry is one error naming it, and the respawn position.
        engine::Vector3 GetLastestSavedPositon(const std::string& scene) const;
        std::string GetLastestSavedScene() const;
        void SetLastestScene(const std::string& value);
        void ResetPlayerPosition(const std::string& scene);
        void SetRevive(bool value);
        bool GetRevive() const { return data->revive; }
        std::pair<engine::Vector3, std::string> GetRespawnData() const { return {kGamePosition, "Game"}; }
        void SetPortal(std::string name) { data->portalName = std::move(name); }
        const std::string& GetPortal() const { return data->portalName; }

        // Status.
        void SavePlayerStatus(const PlayerStatus& player);
        int GetPlayerMaxHp() const { return data->playerMaxHp.Value; }
        int GetPlayerCurrentHp() const { return data->playerCurrentHp.Value; }
        int GetPlayerMaxHunger() const { return data->playerMaxHunger.Value; }
        int GetPlayerCurrentHunger() const { return data->playerCurrentHunger.Value; }
        int GetPlayerMaxStamina() const { return data->playerMaxStamina.Value; }
        int GetPlayerCurrentStamaina() const { return data->playerCurrentStamina.Value; }
        bool GetHungerSystemApply() const { return data->_hungerSystemApply.Value; }
        bool GetStaminaSystemApply() const { return data->_staminaSystemApply.Value; }
        void HungerSystemApply();
        void StaminaSystemApply();

        // Equipment.
        void SavePlayerCurrentEquipment(EquipmentType type, int id);
        int GetSwordId() const { return data->currentSwordID.Value; }
        int GetPickaxeId() const { return data->currentPickaxeID.Value; }
        int GetAxeId() const { return data->currentAxeID.Value; }
        int GetChestArmorId() const { return data->currentChestArmorID.Value; }
        Equipment* GetCurrentEquipmentData(EquipmentType type) const;
        // The same without a word when the kind has no slot or the id no asset (for panels
        // that refresh on every inventory change); nullptr then.
        Equipment* FindCurrentEquipment(EquipmentType type) const;
        // The id the kind's slot holds; 0 for a kind without a slot.
        int CurrentEquipmentId(EquipmentType type) const;
        // False for the top tier and for an equipped id no asset has.
        bool CheckPossibleUpgradeNextEquipment(EquipmentType type) const;
        bool CheckPossibleUpgradeFromRecipe(const std::vector<ItemStack>& request) const;

        void SetIntro(bool value);
        bool GetIntro() const { return data->intro.Value; }

        // Level and experience.
        int GetPlayerLevel() const { return data->playerLevel.Value; }
        int GetPlayerExp() const { return data->playerExp.Value; }
        void SetPlayerLevel(int level);
        void SetPlayerExp(int exp);
        void GetExp(int exp);

        // Skins.
        std::string GetPlayerCurrentSkin() const { return data->playerSkin.Value.value_or(""); }
        const FBList<DString>& GetOwnedPlayerSkins() const { return data->ownedSkins; }
        bool CheckOwnedSkin(const std::string& guid) const { return data->ownedSkins.Contains(DString(guid)); }
        void AcquireNewPlayerSkin(const std::string& guid);
        void ChangePlayerSkin(const std::string& guid);

        bool GetUsedCompanionTrial() const { return data->usedTrial.Value; }
        void UseCompanionTrial();

    private:
        DInt* Slot(EquipmentType type) const;
        PlayerSaveData* data;
    };
};
