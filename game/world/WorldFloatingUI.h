#pragma once
// A world station the hero walks up to: a crafting bench, an upgrade anvil, a resource offer
// or a hireable companion. It makes its floating panel from the pool, shows it while the hero
// is within 3 (inclusive) and runs the station's timed work: one crafting unit at a time
// from the saved queue, one waiting upgrade at a time, a timed offer's countdown. A bench
// credits the units finished while the game was not running when it is created.
//
// Timed work belongs to the station: its loops end when it is disabled, its countdowns when
// it is destroyed (a revive or a scene reload), and nothing is granted beside a station that
// is gone; the queue and the waiting upgrade lose nothing, since they drop only on completion.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tween/Tween.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/foundation/TaskUtil.h"
#include "game/world/FloatingUI.h"

class IFloatingCraftPanel;
class IFloatingEquipmentPanel;
class IFloatingResourcePanel;
class IFloatingCompanionPanel;

class WorldFloatingUI : public engine::Behaviour {
public:
    enum class ObjectType { CRAFT = 0, EQUIPMENT = 1, RESOURCE = 2, COMPANION = 3 };

    static constexpr float PANEL_RANGE = 3.f;
    static constexpr float PANEL_RAISE = 1.2f;
    static constexpr const char* CRAFT_PANEL = "UI/Floating Craft";
    static constexpr const char* EQUIPMENT_PANEL = "UI/Floating Equipment";
    static constexpr const char* RESOURCE_PANEL = "UI/Floating Resource";
    static constexpr const char* COMPANION_PANEL = "UI/Floating Companion";

    ObjectType objectType = ObjectType::CRAFT;
    engine::Ref<CraftScriptable> craftRecipe;
    engine::Ref<engine::Animator> craftAnimator;
    engine::Ref<engine::Transform> craftDummyTransform;
    EquipmentType equipmentType = EquipmentType::SWORD;
    float resourceTimer = -1.f;  // -1 to 60; 0 or less: no timer
    int resourceMultiple = 2;    // 2 to 5, while the timer runs
    ItemStack resourceItem;
    std::string resourceGuid;
    // RESOURCE: the station switches itself off each time it is enabled, so its offer is never
    // seen (the bonus pickups, which carry the same panel, are not affected). On unless the
    // scene turns it off.
    bool resourceSelfHide = true;

    template <class A>
    void Fields(A& a) {
        a("objectType", objectType)("craftRecipe", craftRecipe)("craftAnimator", craftAnimator)(
            "craftDummyTransform", craftDummyTransform)("equipmentType", equipmentType)("resourceTimer", resourceTimer)(
            "resourceMultiple", resourceMultiple)("resourceItem", resourceItem)("resourceGuid", resourceGuid)(
            "resourceSelfHide", resourceSelfHide);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The proximity test: d <= range runs actionIn, beyond runs actionOut; with `once`, only
    // when the state changes. Nothing without a hero.
    void DistanceTrigger(const std::function<void()>& actionIn, const std::function<void()>& actionOut, bool once,
                         float range);

    FloatingUI* GetFloatingUI() const { return floatingUI.Get(); }
    bool IsWithinRange() const { return distanceTrigger; }
    bool IsCountingDown() const { return progressWaitTween; }
    // The units the offline catch-up credited at creation.
    int GetCaughtUpUnits() const { return caughtUp; }

    // The loops' bodies (public for the benchmarks and tests that step them directly).
    void TriggerTask();
    void CraftTask();
    void EquipmentTask();
    void ResourceTask();
    void ResourceRVCheck();
    void CraftSkip();

private:
    FloatingUI* MakePanel(const char* path);
    IFloatingCraftPanel* CraftPanel() const;
    IFloatingEquipmentPanel* EquipmentPanel() const;
    IFloatingResourcePanel* ResourcePanel() const;
    void CraftUnitDone();
    void UpgradeDone(int equipmentId);
    bool PassedBy(const Equipment& waiting) const;
    void PopCraftDummy(int resultId);
    void ShowPanelByDistance();

    bool distanceTrigger = false;
    bool progressWaitTween = false;
    bool resourceTimerStarted = false;
    int caughtUp = 0;
    engine::Ref<FloatingUI> floatingUI;
    std::shared_ptr<TaskUtil::WhileTaskMethod> triggerTask;
    std::shared_ptr<TaskUtil::WhileTaskMethod> progressTask;
    engine::Tween craftProgressTween;
    engine::Tween upgradeTween;
    engine::Tween resourceTimerTween;
};

template <>
struct engine::EnumNames<WorldFloatingUI::ObjectType> {
    using T = WorldFloatingUI::ObjectType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::CRAFT, "CRAFT"}, {T::EQUIPMENT, "EQUIPMENT"}, {T::RESOURCE, "RESOURCE"}, {T::COMPANION, "COMPANION"}};
};
