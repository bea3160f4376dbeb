#include "game/ui/HealthBar.h"

#include "engine/core/Format.h"

using namespace engine;

void HealthBar::SetMaxHealth(int health, int levelValue) {
    if (Text* l = level.Get()) {
        Transform* badge = l->GetTransform()->GetParent();
        SceneObject* badgeObject = badge ? badge->GetSceneObject() : l->GetSceneObject();
        if (levelValue != -1) {
            l->SetText(text::IntText(levelValue));
            badgeObject->SetActive(true);
        } else {
            badgeObject->SetActive(false);
        }
    }
    Slider* s = slider.Get();
    if (!s) {
        Log::Error("HealthBar on '{}': no slider", GetSceneObject()->GetName());
        return;
    }
    s->SetMaxValue(static_cast<float>(health));
    s->SetValue(static_cast<float>(health));
    if (Image* f = fill.Get()) f->SetColor(gradient.Evaluate(1.f));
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
