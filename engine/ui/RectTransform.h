#pragma once
// RectTransform: the rectangle of a UI object, a component beside the object's Transform
// (which stays the one truth for position, rotation and scale). The rectangle is given by
// anchors (fractions of the parent rectangle), a pivot (fraction of its own rectangle), the
// anchored position (the pivot's offset from the anchor reference point) and sizeDelta (size
// beyond the anchors' span). The anchored position is read from and written to the
// Transform's local position, so moving the Transform moves the rectangle and vice versa.
//
// Changing anchors or pivot keeps the anchored position; changing anything that resizes the
// rectangle keeps every child's anchored position (children follow their anchors).
//
// A UI object without a parent rectangle (a root canvas, a loose object) measures against
// an empty parent at its origin.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Canvas;
class Camera;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    Vector2 GetPivot() const { return pivot; }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    Vector2 GetAnchoredPosition() const;
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the rectangle `size` long on one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }

    Vector3 GetLocalPosition() const;
    void SetLocalPosition(const Vector3& p);
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);

    // Corners in order: bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Corners on the screen (pixels) through its canvas; false when it has no canvas or a
    // world-space canvas cannot be projected.
    bool GetScreenCorners(Vector2 out[4]) const;
    // The screen rectangle bounding the corners (empty when there is none).
    Rect GetScreenRect() const;

    // The nearest canvas above (itself included), or nullptr; cached until the hierarchy
    // or the set of canvases changes.
    Canvas* GetCanvas() const;
    RectTransform* GetParentRect() const;

    // Bumped on every change of any rectangle, for caches of derived rectangles.
    static uint64_t LayoutVersion() { return layoutVersion; }

    template <class Archive>
    void Fields(Archive& a) {
        a("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta);
    }
    // After a loader wrote the fields above directly.
    void FieldsChanged() { ++layoutVersion; }

protected:
    // Fields may have been written straight in by a loader: drop every cached rectangle.
    void Awake() override { ++layoutVersion; }

private:
    friend class Canvas;
    Rect ParentRectValue() const;
    Rect RectIn(const Rect& parent) const;
    Vector2 ReferenceIn(const Rect& parent) const;
    Vector2 AnchoredIn(const Rect& parent) const;
    void WriteAnchored(Vector2 anchored, const Rect& parent);
    void ReanchorChildren(const Rect& oldRect, const Rect& newRect);
    template <class F> void Change(F&& f);

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 sizeDelta{100.f};

    mutable Rect cachedRect;
    mutable uint64_t cachedLayout = 0;
    mutable uint64_t cachedHierarchy = 0;
    mutable Ref<Canvas> cachedCanvas;
    mutable uint64_t canvasHierarchy = 0;
    mutable uint64_t canvasSet = 0;

    static inline uint64_t layoutVersion = 1;
};

namespace RectTransformUtility {
// The screen point as a point in the rectangle's local space (the plane of the rectangle).
// Screen-space canvases map screen pixels straight through (whatever camera is given); a
// world-space canvas is seen through `camera`, else its canvas's camera, else the main
// one. False when the point cannot be mapped (no camera, a ray parallel to the rectangle
// or meeting it behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera, Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera, Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera = nullptr);
// A world point on the screen through a camera; without one, its x and y.
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
}  // namespace RectTransformUtility

// Inside a convex quad (corners in order, either winding).
bool PointInQuad(Vector2 p, const Vector2 q[4]);

}  // namespace engine
