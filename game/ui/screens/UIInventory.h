#pragma once
// The root of "UI/Inventory": shown as it is made; hidden by its animation, then destroyed.
#include "game/ui/UIBase.h"

class UIInventory : public UIBase {
public:
    void Show() override {}
    void Hide() override { HideAnimationAndDestroy(); }
};
