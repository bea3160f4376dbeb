#pragma once
// The pooled banner "UI/EquipmentUpgradeUI" that announces a newly obtained piece of
// equipment: it expands, collapses 3.5 s later and goes back to the pool 1 s after that.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/UIDynamicPanel.h"

class EquipmentUpgradeUI : public engine::Behaviour {
public:
    static constexpr const char* PATH = "UI/EquipmentUpgradeUI";
    static constexpr float SHOW_SECONDS = 3.5f;
    static constexpr float COLLAPSE_SECONDS = 1.f;

    engine::Ref<engine::Image> equipmentImage;
    engine::Ref<engine::Text> equipmentName;
    engine::Ref<UIDynamicPanel> dynamic;

    template <class A>
    void Fields(A& a) {
        a("equipmentImage", equipmentImage)("equipmentName", equipmentName)("dynamic", dynamic);
    }

    // An id that names no equipment sends the banner straight back to the pool.
    void Init(int id);
    // The id the banner shows now (0 while it shows none).
    int GetShownId() const { return shownId; }

    // Pooled under the UI manager's transform and set to `id`; nullptr when no banner could be
    // made (no pool, no template), with one error from the pool.
    static EquipmentUpgradeUI* Raise(int id);

private:
    void BackToPool();

    int shownId = 0;
    std::shared_ptr<TaskUtil::DelayTaskMethod> collapseTask;
    std::shared_ptr<TaskUtil::DelayTaskMethod> returnTask;
};
