/*
 * Shows one alert at a time by driving the scene objects it refers to, and reports each alert to
 * analytics. ShowAlert scales the panel up and binds the button; Hide scales it down and then
 * turns the black screen off. Both use the one tween and kill it before starting their own.
 */
#include "game/save/AlertManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/LocalizationManager.h"
#include "game/sdk/AnalyticsManager.h"

using namespace engine;

void AlertManager::Awake() {
    // Cloud failures can come in any scene, long after the loading screen is gone.
    SceneObject* root = GetTransform()->GetRoot()->GetSceneObject();
    GetWorld().DontDestroyOnLoad(root);
}

void AlertManager::ShowAlert(AlertType type, std::function<void()> onClick) {
    const std::string name(AlertTypeName(type));
    current = type;
    showing = true;
    if (Image* b = blackScreen.Get()) b->GetSceneObject()->SetActive(true);
    if (Transform* panel = popupPanel.Get()) {
        panel->GetSceneObject()->SetActive(true);
        tween.Kill();
        // Starts from nothing, so the pop-up animation plays in full even over an alert already
        // showing.
        panel->SetLocalScale(Vector3(0.f));
        tween = Tweens::Scale(panel, Vector3(1.f), ANIMATION_TIME).SetEase(Ease::OutBack);
    } else {
        Log::Error("AlertManager: no popupPanel; the alert {} cannot show", name);
    }
    if (Text* t = popupText.Get()) t->SetText(LocalizationManager::Instance()->GetLocalizedString(TABLE, name));
    if (Button* button = popupButton.Get()) {
        // Without this, a click would also run the action of the alert before.
        button->onClick.RemoveAllListeners();
        Ref<AlertManager> self(this);
        button->onClick.AddListener([self, onClick = std::move(onClick)] {
            // Hides first, so an alert opened by onClick is not closed by the same click.
            if (AlertManager* m = self.Get()) m->Hide();
            if (onClick) onClick();
        });
    }
    AnalyticsManager::Instance()->ErrorEvent(name);
}

void AlertManager::Hide() {
    // Cleared at once, while the panel still takes ANIMATION_TIME to shrink.
    showing = false;
    Transform* panel = popupPanel.Get();
    Ref<Image> black = blackScreen;
    if (!panel) {
        if (Image* b = black.Get()) b->GetSceneObject()->SetActive(false);
        return;
    }
    tween.Kill();
    tween = Tweens::Scale(panel, Vector3(0.f), ANIMATION_TIME).SetEase(Ease::InBack).OnComplete([black] {
        if (Image* b = black.Get()) b->GetSceneObject()->SetActive(false);
    });
}
