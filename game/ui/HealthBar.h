#pragma once
// The bar over a character: a slider for the health, its fill coloured by a gradient of
// the fill fraction, and a level badge that only some characters show.
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class HealthBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Gradient gradient;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> level;

    template <class A>
    void Fields(A& a) {
        a("slider", slider)("gradient", gradient)("fill", fill)("level", level);
    }

    // level -1 hides the badge (the level label's parent object).
    void SetMaxHealth(int health, int level = -1);
    void SetHealth(int health) { SetHealth(static_cast<float>(health)); }
    void SetHealth(float health);
    // SetMaxHealth(maxHealth, level) then SetHealth(health) in one go: the fill moves once
    // (straight to `health`) unless someone listens to the slider's changes.
    void SetHealth(int health, int maxHealth, int level);

private:
    void SetBadge(int level);
};
