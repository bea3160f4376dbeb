/*
 * Fits root screen-space canvases to the screen and keeps the raycaster count that hit-testing
 * reads. Refresh takes the scale from an enabled CanvasScaler or else the canvas's own factor,
 * writes the rectangle and pose, and returns early while screen size and scale are as last
 * applied. Changing the mode or the factor and enabling the canvas all lead there. Nested canvases
 * are not fitted, and they take their sorting order from above unless they override it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Require(SceneObject& o) { o.RequireComponent<RectTransform>(); }

void Canvas::SetRenderMode(RenderMode m) {
    if (m == renderMode) return;
    renderMode = m;
    ++setVersion;
    // Refresh applies only scales above 0, so -1 matches none and forces a full pass. Without it,
    // returning from world space at an unchanged screen size would keep the old rectangle.
    appliedScale = -1.f;
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    Transform* p = GetTransform()->GetParent();
    return !p || !p->GetSceneObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::GetRootCanvas() const {
    const Canvas* root = this;
    for (Transform* p = GetTransform()->GetParent(); p; p = p->GetParent())
        if (Canvas* c = p->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    Transform* p = GetTransform()->GetParent();
    Canvas* parent = p ? p->GetSceneObject()->GetComponentInParent<Canvas>(true) : nullptr;
    // A nested canvas of order 9 under a root of order 5 yields 5 unless it overrides.
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

Camera* Canvas::GetEventCamera() const {
    const Canvas* root = GetRootCanvas();
    if (Camera* cam = root->worldCamera.Get()) return cam;
    return Camera::Main();
}

float Canvas::GetScaleFactor() const {
    if (CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->GetEnabled())
        return s->ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return scaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    if (f <= 0) {
        Log::Error("Canvas '{}': scale factor {} must be above 0", GetSceneObject()->GetName(), f);
        return;
    }
    scaleFactor = f;
    Refresh();
}

void Canvas::Refresh() {
    if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    float scale = GetScaleFactor();
    if (scale <= 0) scale = 1.f;
    if (screen == appliedSize && scale == appliedScale) return;
    appliedSize = screen;
    appliedScale = scale;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The canvas's own rectangle is driven, not authored: bypass the setters' re-anchoring
    // of the canvas itself, but let its children follow the new size.
    Rect before = rt->GetRect();
    rt->anchorMin = Vector2(0.f);
    rt->anchorMax = Vector2(0.f);
    rt->pivot = Vector2(0.5f);
    // A 1600 x 1200 screen at scale 2 gives an 800 x 600 rectangle, centred at (800, 600) and
    // scaled back up to 1600 x 1200 units.
    rt->sizeDelta = screen / scale;
    ++RectTransform::layoutVersion;
    Rect after = rt->GetRect();
    Transform* t = GetTransform();
    t->SetLocalPose(Vector3(screen * 0.5f, 0.f), math::Identity(), Vector3(scale, scale, scale));
    // Going from 800 x 600 at scale 1 to 1600 x 1200 at scale 2 changes only the pose, so the
    // children stay as they are.
    if (!(before == after)) rt->ReanchorChildren(before, after);
}

void Canvas::Awake() {
    ++setVersion;
    Refresh();
}

void Canvas::OnEnable() {
    ++setVersion;
    GetWorld().GetSystem<UISystem>().AddCanvas(this);
    Refresh();
}

void Canvas::OnDisable() {
    ++setVersion;
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() { ++setVersion; }

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1.f;
    case ScaleMode::ConstantPhysicalSize: {
        float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : fallbackScreenDPI;
        return dpi > 0 && defaultSpriteDPI > 0 ? dpi / defaultSpriteDPI : 1.f;
    }
    case ScaleMode::ScaleWithScreenSize: break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
    // On a 1600 x 600 screen with an 800 x 600 reference the factors are 2 and 1. Expand takes 1,
    // so the canvas is at least the reference size; Shrink takes 2, so it is at most that.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space so that a match of 0.5 treats doubling the width like halving the height.
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float lw = std::log2(sx), lh = std::log2(sy);
    // For factors 2 and 1 the logs are 1 and 0: match 0 gives 2, match 1 gives 1, and 0.5 gives
    // about 1.41.
    return std::pow(2.f, lw + (lh - lw) * m);
}

void GraphicRaycaster::OnEnable() {
    Canvas* c = GetComponent<Canvas>();
    if (!c) {
        Log::Error("GraphicRaycaster on '{}' needs a Canvas on the same object", GetSceneObject()->GetName());
        return;
    }
    ++c->raycasters;
    // Remembers which canvas was counted, so that OnDisable lowers that same count, and only once.
    counted = Ref<Canvas>(c);
    // Whatever can be hit needs the world's event system to be tapped.
    GetWorld().GetSystem<EventSystem>();
}

void GraphicRaycaster::OnDisable() {
    if (Canvas* c = counted.Get()) --c->raycasters;
    counted.Reset();
}

}  // namespace engine
