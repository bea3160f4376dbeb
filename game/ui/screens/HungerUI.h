#pragma once
// The hunger gauge: the bar and its number, the rewarded refill offered below 80% of the
// saved maximum, and the button that opens the inventory on its food tab.
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"

class UIBase;

class HungerUI : public SingletonInstance<HungerUI> {
public:
    static constexpr float kRefillShare = 0.8f;
    static constexpr float kFoodSelectDelay = UIBase::ANIMATION_TIME;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Button> hungerButton;
    engine::Ref<engine::Text> hungerText;
    engine::Gradient gradient;
    engine::Ref<engine::Image> fill;

    template <class A>
    void Fields(A& a) {
        a("slider", slider)("rvButton", rvButton)("hungerButton", hungerButton)("hungerText", hungerText)(
            "gradient", gradient)("fill", fill);
    }

    void SetMaxHunger(int value);
    void SetCurrentHunger(int value);
    void OpenInventoryFoodTab();

    void Awake() override;
};

class HungerUIBase : public UIBase {
public:
    void Show() override { GetSceneObject()->SetActive(true); }
    void Hide() override { GetSceneObject()->SetActive(false); }
};
