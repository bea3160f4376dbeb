#pragma once
// The modal alert of the cloud layer: a black screen, a pop-up with one text from the "Alert"
// table and one button. Placed in the loading scene; it survives scene loads from then on.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Singleton.h"
#include "game/save/AlertType.h"

class AlertManager : public SingletonInstance<AlertManager> {
public:
    static constexpr float ANIMATION_TIME = 0.5f;
    static constexpr const char* TABLE = "Alert";

    engine::Ref<engine::Image> blackScreen;
    engine::Ref<engine::Transform> popupPanel;
    engine::Ref<engine::Text> popupText;
    engine::Ref<engine::Button> popupButton;

    template <class A>
    void Fields(A& a) {
        a("blackScreen", blackScreen)("popupPanel", popupPanel)("popupText", popupText)("popupButton", popupButton);
    }

    // Shows the alert of `type`; the button hides it, then calls onClick when one is given.
    // A second alert while one shows replaces its text and action.
    void ShowAlert(AlertType type, std::function<void()> onClick = {});
    void Hide();

    bool IsShowing() const { return showing; }
    AlertType CurrentType() const { return current; }

    void Awake() override;

private:
    engine::Tween tween;
    bool showing = false;
    AlertType current = AlertType::DATABASE_UNKNOWN_ERROR;
};
