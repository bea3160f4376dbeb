/*
 * Drives a health slider, its gradient colour and the level badge. SetMaxHealth fills the bar,
 * SetHealth(float) moves it, and the three-argument SetHealth does both, skipping the full-bar
 * step when nobody listens to the slider.
 */
#include "game/ui/HealthBar.h"

#include "engine/core/Format.h"

using namespace engine;

void HealthBar::SetBadge(int levelValue) {
    Text* l = level.Get();
    if (!l) return;
    Transform* badge = l->GetTransform()->GetParent();
    // A label without a parent is switched on and off itself.
    SceneObject* badgeObject = badge ? badge->GetSceneObject() : l->GetSceneObject();
    if (levelValue != -1) {
        l->SetText(text::IntText(levelValue));
        badgeObject->SetActive(true);
    } else {
        badgeObject->SetActive(false);
    }
}

void HealthBar::SetMaxHealth(int health, int levelValue) {
    // The badge comes before the slider check, so it is updated even on a bar with no slider.
    SetBadge(levelValue);
    Slider* s = slider.Get();
    if (!s) {
        Log::Error("HealthBar on '{}': no slider", GetSceneObject()->GetName());
        return;
    }
    s->SetMaxValue(static_cast<float>(health));
    s->SetValue(static_cast<float>(health));
    if (Image* f = fill.Get()) f->SetColor(gradient.Evaluate(1.f));
}

void HealthBar::SetHealth(int health, int maxHealth, int levelValue) {
    Slider* s = slider.Get();
    // Listeners added in code and bindings both count as someone listening.
    if (s && (s->onValueChanged.ListenerCount() != 0 || !s->onValueChanged.Bindings().empty())) {
        // A listener hears the full bar first, as with the two calls.
        SetMaxHealth(maxHealth, levelValue);
        SetHealth(health);
        return;
    }
    SetBadge(levelValue);
    if (!s) {
        Log::Error("HealthBar on '{}': no slider", GetSceneObject()->GetName());
        return;
    }
    // The maximum goes in before the value, so the fraction used for the colour is of the new
    // range: 30 of 120 reads the gradient at 0.25 when the slider starts at 0.
    s->SetMaxValue(static_cast<float>(maxHealth));
    s->SetValueWithoutNotify(static_cast<float>(health));
    if (Image* f = fill.Get()) f->SetColor(gradient.Evaluate(s->GetNormalizedValue()));
}

void HealthBar::SetHealth(float health) {
    Slider* s = slider.Get();
    if (!s) {
        Log::Error("HealthBar on '{}': no slider", GetSceneObject()->GetName());
        return;
    }
    s->SetValue(health);
    if (Image* f = fill.Get()) f->SetColor(gradient.Evaluate(s->GetNormalizedValue()));
}
