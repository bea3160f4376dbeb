#pragma once
// Opens a screen or a pop-up when the button on its own object is clicked.
#include <string>
#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

class UIShowButton : public engine::Behaviour {
public:
    enum class UIType { SCREEN = 0, POPUP = 1 };
    UIType type = UIType::SCREEN;
    std::string resourcePath;

    template <class A>
    void Fields(A& a) {
        a("type", type)("resourcePath", resourcePath);
    }

    void Awake() override;
    void Show();
};

template <>
struct engine::EnumNames<UIShowButton::UIType> {
    static constexpr std::pair<UIShowButton::UIType, std::string_view> table[] = {
        {UIShowButton::UIType::SCREEN, "SCREEN"},
        {UIShowButton::UIType::POPUP, "POPUP"},
    };
};
