/*
 * Computes a UI rectangle from its anchors, pivot and sizeDelta, and maps it to and from the
 * screen. The position is not stored here: it is derived from the Transform's local position and
 * the parent rectangle on each read. Each setter that can alter the rectangle therefore goes
 * through Change, which saves the anchored position, edits the fields, writes the position back
 * and passes a changed rectangle down to the children. Computed rectangles and the found canvas
 * are cached against global version counters, so a stale value is noticed on the next read rather
 * than cleared at once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutParts.h"

namespace engine {

namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

// The sign of the cross product tells which side of an edge the point is on. Winding only flips
// all the signs together, so either order works, and a point on the border counts as inside.
bool PointInQuad(Vector2 p, const Vector2 q[4]) {
    // Every edge must see the point on the same side (zero counts for both).
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[(i + 1) & 3] - q[i], p - q[i]);
        pos |= c > 0;
        neg |= c < 0;
        if (pos && neg) return false;
    }
    return true;
}

// Looks at the direct parent only: a parent without a RectTransform gives nullptr even if an
// object further up has one.
RectTransform* RectTransform::GetParentRect() const {
    Transform* p = GetTransform()->GetParent();
    return p ? detail::LayoutRectOf(p->GetSceneObject()) : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    RectTransform* p = GetParentRect();
    return p ? p->GetRect() : Rect{};
}

// With a parent 800 wide, anchors 0.25 to 0.75, sizeDelta -20 and pivot 0.5, the width is 800 *
// 0.5 - 20 = 380 and x is -190.
Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    uint64_t h = Transform::HierarchyVersion();
    // The rectangle depends on the whole chain of parents, so a change to any rectangle or to the
    // hierarchy invalidates it. layoutVersion starts at 1 and cachedLayout at 0, so the first read
    // computes.
    if (cachedLayout == layoutVersion && cachedHierarchy == h) return cachedRect;
    cachedRect = RectIn(ParentRectValue());
    cachedLayout = layoutVersion;
    cachedHierarchy = h;
    return cachedRect;
}

Vector2 RectTransform::ReferenceIn(const Rect& parent) const {
    Vector2 lo = parent.Min() + parent.Size() * anchorMin;
    Vector2 hi = parent.Min() + parent.Size() * anchorMax;
    return lo + (hi - lo) * pivot;
}

Vector2 RectTransform::AnchoredIn(const Rect& parent) const {
    Vector3 lp = GetTransform()->GetLocalPosition();
    return Vector2(lp.x, lp.y) - ReferenceIn(parent);
}

void RectTransform::WriteAnchored(Vector2 anchored, const Rect& parent) {
    Vector2 p = ReferenceIn(parent) + anchored;
    Vector3 lp = GetTransform()->GetLocalPosition();
    if (lp.x != p.x || lp.y != p.y) GetTransform()->SetLocalPosition(Vector3(p, lp.z));
}

void RectTransform::ReanchorChildren(const Rect& oldRect, const Rect& newRect) {
    for (Transform* t : GetTransform()->Children()) {
        RectTransform* c = detail::LayoutRectOf(t->GetSceneObject());
        if (!c) continue;
        // Must be read against the old rectangle before the write below, because the local
        // position is the only record of it. A child anchored to the right edge at -10 sits at 40
        // when the parent spans -50 to 50, and moves to 90 when it spans -100 to 100.
        Vector2 anchored = c->AnchoredIn(oldRect);
        Rect childOld = c->RectIn(oldRect);
        c->WriteAnchored(anchored, newRect);
        Rect childNew = c->RectIn(newRect);
        // A child whose own rectangle stays equal, such as one with both anchors at the same
        // point, ends the descent: nothing below it has to move.
        if (!(childOld == childNew)) c->ReanchorChildren(childOld, childNew);
    }
}

template <class F>
void RectTransform::Change(F&& f) {
    // The parent rectangle and anchored position are taken before `f` runs, since new anchors or a
    // new pivot would give the same local position another meaning. `f` may edit only this
    // object's fields, as `parent` is reused afterwards.
    Rect parent = ParentRectValue();
    Vector2 anchored = AnchoredIn(parent);
    Rect before = RectIn(parent);
    f();
    ++layoutVersion;
    WriteAnchored(anchored, parent);
    Rect after = RectIn(parent);
    // A pivot change shifts x and y even at equal size, so it re-anchors the children too.
    if (!(before == after)) ReanchorChildren(before, after);
}

Vector2 RectTransform::GetAnchoredPosition() const { return AnchoredIn(ParentRectValue()); }

Vector3 RectTransform::GetAnchoredPosition3D() const {
    Vector2 a = GetAnchoredPosition();
    return {a.x, a.y, GetTransform()->GetLocalPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) { WriteAnchored(v, ParentRectValue()); }

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Rect parent = ParentRectValue();
    Vector2 p = ReferenceIn(parent) + Vector2(v.x, v.y);
    GetTransform()->SetLocalPosition(Vector3(p, v.z));
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v != anchorMin) Change([&] { anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v != anchorMax) Change([&] { anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    // One Change for both anchors, so the children are never placed against a half-updated
    // rectangle.
    if (mn != anchorMin || mx != anchorMax) Change([&] {
            anchorMin = mn;
            anchorMax = mx;
        });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v != pivot) Change([&] { pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v != sizeDelta) Change([&] { sizeDelta = v; });
}

Vector2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - sizeDelta * pivot; }
Vector2 RectTransform::GetOffsetMax() const { return GetAnchoredPosition() + sizeDelta * (Vector2(1.f) - pivot); }

// Moves the lower-left corner and keeps the upper-right. With sizeDelta 100, pivot 0.5 and
// anchored position 10 the offsets are -40 and 60; setting -20 gives size 80 and position 20, so
// the maximum is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - GetOffsetMin();
    Vector2 anchored = GetAnchoredPosition();
    SetSizeDelta(sizeDelta - offset);
    SetAnchoredPosition(anchored + offset * (Vector2(1.f) - pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - GetOffsetMax();
    Vector2 anchored = GetAnchoredPosition();
    SetSizeDelta(sizeDelta + offset);
    SetAnchoredPosition(anchored + offset * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRectValue().Size();
    Vector2 d = sizeDelta;
    // Solves RectIn for sizeDelta: 300 wanted in a parent of 800 with an anchor span of 0.5 gives
    // -100.
    d[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(d);
}

Vector3 RectTransform::GetLocalPosition() const { return GetTransform()->GetLocalPosition(); }
void RectTransform::SetLocalPosition(const Vector3& p) { GetTransform()->SetLocalPosition(p); }
Vector3 RectTransform::GetPosition() const { return GetTransform()->GetPosition(); }
void RectTransform::SetPosition(const Vector3& p) { GetTransform()->SetPosition(p); }

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4& m = GetTransform()->LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1.f));
}

bool RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Vector3 w[4];
    GetWorldCorners(w);
    if (canvas->IsScreenSpace()) {
        for (int i = 0; i < 4; ++i) out[i] = {w[i].x, w[i].y};
        return true;
    }
    const Camera* cam = canvas->GetEventCamera();
    if (!cam) return false;
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam->WorldToScreenPoint(w[i]);
        // One corner behind the camera fails the whole call, and `out` may already hold earlier
        // corners.
        if (s.z < 0) return false;  // behind the camera
        out[i] = {s.x, s.y};
    }
    return true;
}

Rect RectTransform::GetScreenRect() const {
    Vector2 c[4];
    if (!GetScreenCorners(c)) return Rect{};
    // A rotated or mirrored rectangle has no fixed lowest corner, so all four are compared.
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* RectTransform::GetCanvas() const {
    uint64_t h = Transform::HierarchyVersion();
    uint64_t s = Canvas::CanvasSetVersion();
    // A result of no canvas is cached as well.
    if (canvasHierarchy == h && canvasSet == s) return cachedCanvas.Get();
    cachedCanvas = Ref<Canvas>(GetSceneObject()->GetComponentInParent<Canvas>(true));
    canvasHierarchy = h;
    canvasSet = s;
    return cachedCanvas.Get();
}

// ---- utility ----

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera, Vector3& world) {
    if (!rect) return false;
    Canvas* canvas = rect->GetCanvas();
    // Without a world-space canvas, screen pixels are world x and y, and the ray runs straight
    // along z.
    Vector3 origin(screen, -1.f), dir(0, 0, 1);
    bool fromCamera = canvas && !canvas->IsScreenSpace();
    if (fromCamera) {
        const Camera* cam = camera ? camera : canvas->GetEventCamera();
        if (!cam) return false;
        Ray ray = cam->ScreenPointToRay(Vector3(screen, 0.f));
        origin = ray.origin;
        dir = ray.direction;
    }
    Transform* t = rect->GetTransform();
    Vector3 normal = t->GetRotation() * Vector3(0, 0, 1);
    float denom = glm::dot(dir, normal);
    if (std::abs(denom) < 1e-6f) return false;
    float dist = glm::dot(t->GetPosition() - origin, normal) / denom;
    // Only camera rays reject a negative distance. The straight ray starts at z -1, and a
    // rectangle at z -5 is still hit, with distance -4.
    if (fromCamera && dist < 0) return false;
    world = origin + dir * dist;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 l = rect->GetTransform()->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Tested in local space, so rotation and scale are accounted for.
    return rect->GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace RectTransformUtility

}  // namespace engine
