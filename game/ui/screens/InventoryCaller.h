#pragma once
// The side button that opens the combined inventory; it flashes its "full" look when the
// inventory reports itself full.
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/UIBase.h"

class InventoryCaller : public UIBase {
public:
    static constexpr const char* kScreenPath = "UI/CombinedInventory";

    engine::Ref<engine::Image> invImage;
    engine::Ref<engine::Sprite> defaultSprite;
    engine::Ref<engine::Sprite> fullSprite;
    engine::Tween fullSeq;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("invImage", invImage)("defaultSprite", defaultSprite)("fullSprite", fullSprite);
    }

    void Show() override;
    void Hide() override { HideAnimationAndDestroy(); }
    void InvnetoryActive();
    void InventoryFull();
};
