#pragma once
// The panel over a resource offer ("UI/Floating Resource"): a resource station's or a bonus
// pickup's. It shows the amount on offer, the multiplier and its countdown while one applies,
// and gives the items for a rewarded video.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Item.h"
#include "game/world/FloatingUI.h"
#include "game/world/IFloatingResourcePanel.h"

class UIFloatingResource : public FloatingUI, public IFloatingResourcePanel {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::SceneObject> detailRVVideoPanel;
    std::vector<engine::Ref<engine::Text>> multipleText;
    engine::Gradient timerGradient;
    engine::Ref<engine::SceneObject> timerPanel;
    engine::Ref<engine::Image> timerCircleProgres;
    engine::Ref<engine::Image> timerBoxProgres;

    template <class A>
    void Fields(A& a) {
        FloatingUI::Fields(a);
        a("panel", panel)("icon", icon)("value", value)("detailRVVideoPanel", detailRVVideoPanel)(
            "multipleText", multipleText)("timerGradient", timerGradient)("timerPanel", timerPanel)(
            "timerCircleProgres", timerCircleProgres)("timerBoxProgres", timerBoxProgres);
    }

    void Init(const ItemStack& stack, const std::string& guid, float time, int multiple, engine::SceneObject* model,
              std::function<void()> onClick) override;
    void SetMultiple(int multiple) override;
    void SetTime(float time, float fillAmount) override;
    void Show() override;
    void Hide() override;
    // The panel's button: what is on offer at this moment, for a rewarded video.
    void ButtonClick();

    int GetMultiple() const { return multiple; }
    const ItemStack& GetStack() const { return stack; }

private:
    engine::Tween toggleSeq;
    ItemStack stack;
    std::string guid;
    engine::Ref<engine::SceneObject> model;
    int multiple = 1;
    float time = 0.f;
    std::function<void()> onClick;
    // Bumped by every Init: a reward that arrives after the pickup was pooled and armed again
    // pays what was clicked, and leaves the new offer alone.
    int generation = 0;
};
