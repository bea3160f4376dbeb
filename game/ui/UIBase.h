#pragma once
// The base of every screen, pop-up, always-visible element and side button: Show and Hide,
// and the two 0.4 s animations (show: in-out back; hide: in back) each template picks.
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

enum class AnimationType { NONE = 0, SCALE = 1, FROM_BOTTOM = 2, FROM_RIGHT = 3, FROM_LEFT = 4 };

template <>
struct engine::EnumNames<AnimationType> {
    static constexpr std::pair<AnimationType, std::string_view> table[] = {
        {AnimationType::NONE, "NONE"},
        {AnimationType::SCALE, "SCALE"},
        {AnimationType::FROM_BOTTOM, "FROM_BOTTOM"},
        {AnimationType::FROM_RIGHT, "FROM_RIGHT"},
        {AnimationType::FROM_LEFT, "FROM_LEFT"},
    };
};

class UIBase : public engine::Behaviour {
public:
    static constexpr float ANIMATION_TIME = 0.4f;

    // The template this element was made from; set by the manager for screens and
    // always-visible elements only.
    std::string RESOURCE_PATH;

    AnimationType animType = AnimationType::NONE;
    engine::Ref<engine::RectTransform> animTarget;
    engine::Ref<engine::Image> animBackPanel;
    engine::Event<> afterAnimationEvent;

    template <class A>
    void Fields(A& a) {
        a("animType", animType)("animTarget", animTarget)("animBackPanel", animBackPanel)(
            "afterAnimationEvent", afterAnimationEvent);
    }

    virtual void Show() = 0;
    virtual void Hide() = 0;

    // The show animation; onComplete (then afterAnimationEvent) when it ends, at once for
    // NONE. The first call captures the target's scale and place and the back panel's alpha.
    void ShowAnimation(std::function<void()> onComplete = nullptr);
    // The hide animation; onComplete when it ends, at once for NONE.
    void HideAnimation(std::function<void()> onComplete = nullptr);

    // Hides by animation, then destroys its own object: the way out of most screens.
    void HideAnimationAndDestroy();

    bool DefaultInit() const { return defaultInit; }
    engine::Vector3 DefaultScale() const { return defaultScale; }
    engine::Vector3 DefaultPos() const { return defaultPos; }
    float DefaultAlpha() const { return defaultAlpha; }

protected:
    engine::Vector3 defaultScale{1.f};
    engine::Vector3 defaultPos{0.f};
    float defaultAlpha = 1.f;
    bool defaultInit = false;

private:
    // Where the target sits off screen for the slide types, relative to its place.
    engine::Vector3 SlideOffset() const;
    void FadeBackPanel(float to);
};
