#pragma once
// A food's effect rows: hunger and HP, each shown only for a value above 0.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FoodStatusLayout : public engine::Behaviour {
public:
    engine::Ref<engine::Image> hungerImage;
    engine::Ref<engine::Text> hungerValueText;
    engine::Ref<engine::Image> HpImage;
    engine::Ref<engine::Text> HpValueText;

    template <class A>
    void Fields(A& a) {
        a("hungerImage", hungerImage)("hungerValueText", hungerValueText)("HpImage", HpImage)(
            "HpValueText", HpValueText);
    }

    void Init(int hungerValue = 0, int HpValue = 0);
};
