#pragma once
// A slot of the skin grid: a tap shows the skin on the preview dummy, and wears it when owned.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/ItemSlot.h"

class SkinSlot : public ItemSlot {
public:
    engine::Ref<engine::Text> skinNameText;
    engine::Ref<engine::Image> skinImage;
    std::string skinGuid;

    template <class A>
    void Fields(A& a) {
        ItemSlot::Fields(a);
        a("skinNameText", skinNameText)("skinImage", skinImage);
    }

    void InitSkinSlot(ItemSlotType type, const std::string& guid);
    void OnClickSkinSlot() override;
};
