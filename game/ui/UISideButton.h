#pragma once
// A button in the side column that opens a screen or a pop-up when clicked, optionally
// reporting the click to analytics. It leaves by its hide animation and removes itself.
#include <string>
#include "game/ui/UIBase.h"

class UISideButton : public UIBase {
public:
    enum class UIType { SCREEN = 0, POPUP = 1 };
    UIType type = UIType::SCREEN;
    std::string resourcePath;
    std::string analyticsTag;
    std::string guid;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("type", type)("resourcePath", resourcePath)("analyticsTag", analyticsTag)("guid", guid);
    }

    void Awake() override;
    void Show() override {}
    void Hide() override { HideAnimationAndDestroy(); }
    void SetGuid(const std::string& g) { guid = g; }
    void UIShow();
};

template <>
struct engine::EnumNames<UISideButton::UIType> {
    static constexpr std::pair<UISideButton::UIType, std::string_view> table[] = {
        {UISideButton::UIType::SCREEN, "SCREEN"},
        {UISideButton::UIType::POPUP, "POPUP"},
    };
};
