#pragma once
// The survey invitation: a light turning behind it, and a button that marks the survey
// answered and opens the form in the browser, once.
#include <string>

#include "engine/content/Asset.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBase.h"

// "Settings/Survey": where the survey form lives.
class SurveySettings : public engine::Asset {
public:
    static constexpr const char* PATH = "Settings/Survey";
    std::string url;
    template <class A>
    void Fields(A& a) {
        a("url", url);
    }
};

class UISurvey : public UIBase {
public:
    static constexpr float LIGHT_TURN_TIME = 4.f;

    engine::Ref<engine::RectTransform> contentRoot;
    engine::Ref<engine::RectTransform> lightImage;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("contentRoot", contentRoot)("lightImage", lightImage);
    }

    void Show() override;
    void Hide() override;
    void ButtonToSurvey();
};
