#pragma once
// Canvas: the root of a UI tree. A root canvas in a screen-space mode owns its rectangle:
// it is sized to the screen divided by the scale factor and placed so that one world unit
// of the canvas is one screen pixel (the canvas centre at the screen centre, scaled by the
// scale factor). The camera mode lays out and hit-tests exactly like the overlay mode; its
// camera only changes where a renderer would draw it. A world-space canvas is a rectangle
// like any other, seen through its world camera (the main camera when it has none).
//
// Graphics are hit only on canvases that carry an enabled GraphicRaycaster, and a nested
// canvas needs its own. A raycaster makes sure the world has its event system.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
public:
    static void Require(SceneObject& o);

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode m);
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // A nested canvas sorts by its own order only when it overrides its parents'.
    bool GetOverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool v) { overrideSorting = v; }
    Ref<Camera> worldCamera;
    float planeDistance = 100.f;

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas() const;
    // The order this canvas draws in: its own when root or overriding, else its parent's.
    int EffectiveSortingOrder() const;
    // The camera through which its graphics are seen (the world camera, else the main one).
    Camera* GetEventCamera() const;
    bool IsScreenSpace() const { return GetRootCanvas()->renderMode != RenderMode::WorldSpace; }

    // From a CanvasScaler on the same object when there is one, else the own factor.
    float GetScaleFactor() const;
    void SetScaleFactor(float f);
    bool HasRaycaster() const { return raycasters > 0; }

    // Re-applies the screen size and scale to a root screen-space canvas (cheap when
    // nothing changed).
    void Refresh();

    // Bumped whenever a canvas appears, goes or changes mode.
    static uint64_t CanvasSetVersion() { return setVersion; }

    template <class Archive>
    void Fields(Archive& a) {
        a("renderMode", renderMode)("sortingOrder", sortingOrder)("overrideSorting", overrideSorting)(
            "worldCamera", worldCamera)("planeDistance", planeDistance)("scaleFactor", scaleFactor);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class GraphicRaycaster;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.f;
    int raycasters = 0;
    Vector2 appliedSize{-1.f};
    float appliedScale = -1.f;
    static inline uint64_t setVersion = 1;
};

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    Vector2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 matches the width, 1 the height
    float referencePixelsPerUnit = 100.f;
    float defaultSpriteDPI = 96.f;
    float fallbackScreenDPI = 96.f;  // when the screen reports no density

    // The factor for a screen of that size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

    template <class Archive>
    void Fields(Archive& a) {
        a("uiScaleMode", uiScaleMode)("scaleFactor", scaleFactor)("referenceResolution", referenceResolution)(
            "screenMatchMode", screenMatchMode)("matchWidthOrHeight", matchWidthOrHeight)(
            "referencePixelsPerUnit", referencePixelsPerUnit)("defaultSpriteDPI", defaultSpriteDPI)(
            "fallbackScreenDPI", fallbackScreenDPI);
    }
};

class GraphicRaycaster final : public Behaviour {
public:
    bool ignoreReversedGraphics = true;
    template <class Archive>
    void Fields(Archive& a) {
        a("ignoreReversedGraphics", ignoreReversedGraphics);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Canvas> counted;
};

}  // namespace engine
