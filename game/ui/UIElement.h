#pragma once
// A screen element with no behaviour of its own: the stand-in body of templates whose own
// component has not been written yet, and the simplest element for content. Its kind says
// which of the common patterns its Show and Hide follow.
#include "game/ui/UIBase.h"

class UIElement : public UIBase {
public:
    enum class Kind {
        PASSIVE = 0,  // Show and Hide do nothing
        TOGGLE = 1,   // Show activates its own object, Hide deactivates it
        LEAVE = 2,    // Hide plays the hide animation, then destroys its own object
    };
    Kind kind = Kind::LEAVE;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("kind", kind);
    }

    void Show() override;
    void Hide() override;
};

template <>
struct engine::EnumNames<UIElement::Kind> {
    static constexpr std::pair<UIElement::Kind, std::string_view> table[] = {
        {UIElement::Kind::PASSIVE, "PASSIVE"},
        {UIElement::Kind::TOGGLE, "TOGGLE"},
        {UIElement::Kind::LEAVE, "LEAVE"},
    };
};
