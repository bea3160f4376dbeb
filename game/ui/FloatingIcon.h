#pragma once
// A status icon on a small world-space canvas over a character (the hero's hunger warning),
// popping in and out by scale.
#include <functional>
#include <string>
#include "engine/reflect/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FloatingIcon : public engine::Behaviour {
public:
    enum class IconType { HUNGER = 0, FIRE = 1 };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Sprite> spriteHunger;
    engine::Ref<engine::Sprite> spriteFire;

    template <class A>
    void Fields(A& a) {
        a("canvas", canvas)("icon", icon)("text", text)("spriteHunger", spriteHunger)("spriteFire", spriteFire);
    }

    // The world-space scale of the shown icon.
    engine::Vector3 defaultScale{0.005f};

    // A status icon, label hidden.
    void Init(IconType type);
    // An item's or equipment's icon with its localised name under it.
    void Init(const engine::Sprite* sprite, const std::string& localName);

    void Show();
    // onComplete runs when the icon has shrunk away, or at once when Init cuts the shrink
    // short; not at all when it was not shown.
    void Hide(std::function<void()> onComplete = nullptr);
    void SetOrder(int order);

    bool IsShow() const { return isShow; }
    bool IsAnimating() const { return activeTween.IsActive(); }

private:
    void Reset();
    engine::Tween activeTween;
    bool isShow = false;
};

template <>
struct engine::EnumNames<FloatingIcon::IconType> {
    static constexpr std::pair<FloatingIcon::IconType, std::string_view> table[] = {
        {FloatingIcon::IconType::HUNGER, "HUNGER"},
        {FloatingIcon::IconType::FIRE, "FIRE"},
    };
};
