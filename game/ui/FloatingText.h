#pragma once
// A number or label that floats up from a world point on the screen-space canvas: pooled
// as "UI/FloatingText", filled by FloatingTextManager, following its point every frame.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FloatingText : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> outerText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Sprite> sprDamagePostive;
    engine::Ref<engine::Sprite> sprDamageNegative;

    template <class A>
    void Fields(A& a) {
        a("rectTransform", rectTransform)("outerText", outerText)("icon", icon)("sprDamagePostive", sprDamagePostive)(
            "sprDamageNegative", sprDamageNegative);
    }

    engine::Vector3 point{0.f};
    engine::Ref<engine::Canvas> canvas;

    // Stores the point, places the text at its screen position and hides the icon.
    void InitText(const engine::Vector3& worldPoint);
    void SetIconShown(bool shown);
    void SetDamageText(const engine::Color& color, int value, bool postive);
    void SetPickupText(const engine::Color& color, const engine::Sprite* itemIcon, int count);
    void SetEquipmentText(const engine::Color& color, const engine::Sprite* equipmentIcon, const std::string& localName);
    void SetPlainText(const engine::Color& color, int size, const std::string& text);

    void Update() override;

    // The point on the screen through the game camera (x, y; z = 0).
    static engine::Vector3 ScreenPosition(const engine::Vector3& worldPoint);

private:
    void Fill(const engine::Color& color, bool showIcon, const engine::Sprite* sprite, std::string value);
    void Follow();
    void Relayout();

    // What the last layout was made from and what it left, so a text shown again with a
    // label of the same preferred size keeps it instead of laying out anew (the floating
    // number of every hit). Anything that moved or resized a piece since lays out again.
    struct Piece {
        const engine::Transform* transform;
        bool active;
        engine::Vector3 localPosition;
        engine::Vector2 sizeDelta;
    };
    struct LaidOut {
        bool valid = false;
        float textWidth = 0;
        float textHeight = 0;
        bool textEnabled = false;
        engine::Vector2 size{0.f};
        std::vector<Piece> pieces;
    };
    bool StillLaidOut(engine::RectTransform* root) const;
    void RememberLayout(engine::RectTransform* root);
    LaidOut laidOut;
};
