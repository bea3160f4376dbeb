#pragma once
// The new-skin screen ("UI/New Skin Acquire UI"): the skin's name and a figure wearing it,
// which goes with the screen.
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"

class NewSkinUIBase : public UIBase {
public:
    static constexpr const char* kPath = "UI/New Skin Acquire UI";
    static constexpr const char* kDummyPath = "Animation/Models/New Skin Dummy";

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::SceneObject> dummy;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("nameText", nameText);
    }

    void Show() override {}
    void Hide() override;
    void InitDummy(const std::string& guid);

    // Opens the screen on the scene's manager for the skin; nullptr with one error when it
    // cannot.
    static NewSkinUIBase* Open(const std::string& guid);
};
