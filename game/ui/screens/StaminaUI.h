/*
 * Feeds whole-number stamina to a slider as floats, through one setter for the maximum and one for
 * the current value. Both do nothing while the slider reference is empty. StaminaUIBase only
 * switches its scene object on and off.
 */
#pragma once
// The stamina gauge.
#include "engine/ui/Slider.h"
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"

class StaminaUI : public SingletonInstance<StaminaUI> {
public:
    engine::Ref<engine::Slider> slider;

    template <class A>
    void Fields(A& a) {
        a("slider", slider);
    }

    void SetMaxStamina(int value) {
        if (engine::Slider* s = slider.Get()) s->SetMaxValue(static_cast<float>(value));
    }
    void SetCurrentStamina(int value) {
        if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
    }
};

class StaminaUIBase : public UIBase {
public:
    void Show() override { GetSceneObject()->SetActive(true); }
    void Hide() override { GetSceneObject()->SetActive(false); }
};
