#pragma once
// The map: the top-down map camera over the hero, dragged with one finger and pinched with
// two. On only while the screen is open.
#include <array>

#include "engine/ui/RectTransform.h"
#include "game/ui/UIBase.h"

class UIMap : public UIBase {
public:
    static constexpr float START_SIZE = 50.f;
    static constexpr float MIN_SIZE = 20.f;
    static constexpr float MAX_SIZE = 100.f;
    static constexpr float PINCH_SPEED = 0.1f;  // camera size per pixel of pinch
    static constexpr float PAN_SPEED = 0.05f;   // world units per pixel of drag
    static constexpr float MIN_X = -150.f, MAX_X = 50.f;
    static constexpr float MIN_Z = -50.f, MAX_Z = 50.f;

    engine::Ref<engine::RectTransform> contentRoot;
    std::array<engine::Vector2, 2> lastTouchPos{};

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("contentRoot", contentRoot);
    }

    void Show() override;
    void Hide() override;
    void Update() override;

private:
    bool shown = false;
};
