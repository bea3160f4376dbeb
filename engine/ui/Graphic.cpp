/*
 * Holds the tint, fade and hit-test code shared by graphics, plus the image fill clamp and the
 * size estimates for text. CrossFadeColor stores a start and a goal and puts the graphic on the UI
 * system's fade list; AdvanceFade then moves the tint, which GetDisplayColor multiplies into the
 * colour. Enabling registers the graphic with the UI system and disabling removes it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::Require(SceneObject& o) { o.RequireComponent<RectTransform>(); }

RectTransform* Graphic::GetRectTransform() const {
    if (RectTransform* r = rect.Get()) return r;
    RectTransform* r = GetComponent<RectTransform>();
    rect = Ref<RectTransform>(r);
    return r;
}

Canvas* Graphic::GetCanvas() const {
    RectTransform* r = GetRectTransform();
    return r ? r->GetCanvas() : nullptr;
}

void Graphic::Awake() { GetRectTransform(); }

void Graphic::OnEnable() { GetWorld().GetSystem<UISystem>().AddGraphic(this); }

void Graphic::OnDisable() {
    // FindSystem may give null here, so disabling does not depend on the UI system still being
    // there.
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->RemoveGraphic(this);
}

void Graphic::SetTint(const Color& c) {
    tint = c;
    fading = false;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color goal = target;
    // Channels left out keep the current tint as their goal, so the lerp holds them still.
    if (!useRGB) {
        goal.r = tint.r;
        goal.g = tint.g;
        goal.b = tint.b;
    }
    if (!useAlpha) goal.a = tint.a;
    // Returning here keeps a zero duration out of AdvanceFade, which divides by it.
    if (duration <= 0) {
        SetTint(goal);
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another goes on without a jump.
    fadeFrom = tint;
    fadeTo = goal;
    fadeDuration = duration;
    fadeElapsed = 0;
    fadeIgnoreTimeScale = ignoreTimeScale;
    fading = true;
    // One list entry is enough: a new fade on a listed graphic only rewrites the fields above.
    if (!fadeListed) {
        fadeListed = true;
        GetWorld().GetSystem<UISystem>().AddFade(this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(tint.r, tint.g, tint.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fading) return;
    fadeElapsed += fadeIgnoreTimeScale ? unscaledDelta : scaledDelta;
    float t = std::clamp(fadeElapsed / fadeDuration, 0.f, 1.f);
    tint = Color::Lerp(fadeFrom, fadeTo, t);
    if (t >= 1.f) fading = false;
}

Color Graphic::GetDisplayColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaFor(GetSceneObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* r = GetRectTransform();
    if (!r) return false;
    Canvas* canvas = r->GetCanvas();
    if (!canvas) return false;
    if (canvas->IsScreenSpace()) {
        // Screen-space canvases put one world unit on one pixel: test the projected quad.
        Rect lr = r->GetRect();
        const Matrix4& m = r->GetTransform()->LocalToWorldMatrix();
        Vector2 q[4];
        const Vector2 corners[4] = {{lr.x, lr.y}, {lr.x, lr.y + lr.height}, {lr.x + lr.width, lr.y + lr.height}, {lr.x + lr.width, lr.y}};
        for (int i = 0; i < 4; ++i) {
            const Vector2& c = corners[i];
            q[i] = Vector2(m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]);
        }
        return PointInQuad(screenPoint, q);
    }
    return RectTransformUtility::RectangleContainsScreenPoint(r, screenPoint, canvas->GetEventCamera());
}

void Image::SetFillAmount(float v) { fillAmount = std::clamp(v, 0.f, 1.f); }

namespace {
// Counts lines and the longest one in characters: "ab\ncde" gives 3 and 2. A trailing newline
// counts as one more line.
void Measure(const std::string& s, size_t& longest, size_t& lines) {
    longest = 0;
    lines = s.empty() ? 0 : 1;
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch == '\n') {
            ++lines;
            run = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80) ++run;  // count characters, not UTF-8 bytes
        longest = std::max(longest, run);
    }
}
}  // namespace

float Text::PreferredWidth() const {
    size_t longest, lines;
    Measure(text, longest, lines);
    // An estimate of half the font size per character, without glyph metrics: 5 characters at size
    // 20 give 50.
    return 0.5f * static_cast<float>(fontSize) * static_cast<float>(longest);
}

float Text::PreferredHeight() const {
    size_t longest, lines;
    Measure(text, longest, lines);
    // Empty text still takes the height of one line.
    return 1.2f * static_cast<float>(fontSize) * lineSpacing * static_cast<float>(std::max<size_t>(lines, 1));
}

}  // namespace engine
