#include "game/ui/FloatingText.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/CameraManager.h"

using namespace engine;

Vector3 FloatingText::ScreenPosition(const Vector3& worldPoint) {
    Camera* cam = nullptr;
    if (CameraManager* cm = CameraManager::Instance()) cam = cm->GetMainCamera();
    if (!cam) cam = Camera::Main();
    Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, worldPoint);
    return {p.x, p.y, 0.f};
}

void FloatingText::Follow() { GetTransform()->SetPosition(ScreenPosition(point)); }

void FloatingText::InitText(const Vector3& worldPoint) {
    point = worldPoint;
    Follow();
    if (Image* i = icon.Get()) i->GetSceneObject()->SetActive(false);
}

void FloatingText::Update() { Follow(); }

void FloatingText::Fill(const Color& color, bool showIcon, const Sprite* sprite, std::string value) {
    if (Image* i = icon.Get()) {
        i->GetSceneObject()->SetActive(showIcon);
        if (showIcon) i->SetSprite(sprite);
    }
    if (Text* t = outerText.Get()) {
        t->SetText(std::move(value));
        t->SetColor(color);
    }
    // Icon and label side by side at once, not at the end of the frame.
    if (RectTransform* r = rectTransform.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void FloatingText::SetDamageText(const Color& color, int value, bool postive) {
    const std::string number = text::IntText(value);
    // The heal's plus stands apart from its number; the minus does not.
    Fill(color, true, (postive ? sprDamagePostive : sprDamageNegative).Get(), postive ? "+ " + number : "-" + number);
}

void FloatingText::SetPickupText(const Color& color, const Sprite* itemIcon, int count) {
    Fill(color, true, itemIcon, "x " + text::IntText(count));
}

void FloatingText::SetEquipmentText(const Color& color, const Sprite* equipmentIcon, const std::string& localName) {
    Fill(color, true, equipmentIcon, localName);
}

void FloatingText::SetPlainText(const Color& color, int size, const std::string& value) {
    if (Text* t = outerText.Get()) t->fontSize = size;
    Fill(color, false, nullptr, value);
}
