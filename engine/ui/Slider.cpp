/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Every change
 * of the value goes through Set, which clamps, stores, redraws and then notifies, so a listener
 * sees the new value and visuals. Pointer input is turned into a fraction of the area the handle
 * moves in, and takes the same path through SetNormalizedValue. The range setters pass the current
 * value through Set again to bring it within the new limits.
 */
#include "engine/ui/Slider.h"

#include "engine/core/World.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // Minimum first, like the editor's clamp, so that a minimum above the maximum wins.
    if (v < minValue) v = minValue;
    else if (v > maxValue) v = maxValue;
    // Rounded after the clamp, so 2.5 in a range of 0 to 10 is stored as 2 and 3.5 as 4.
    if (wholeNumbers) v = static_cast<float>(math::RoundToInt(v));
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (value == nv) return;
    value = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
    if (v == minValue) return;
    minValue = v;
    Set(value, true);
    // Needed although Set redraws too, because Set returns early when the value stays. With value
    // 8 and maximum 10, raising the minimum from 0 to 5 keeps 8 but moves the normalized position
    // from 0.8 to 0.6.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue) return;
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers) return;
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    // An empty range has no position to compute, so it reads as the start and the division by zero
    // is avoided.
    if (math::Approximately(minValue, maxValue)) return 0.f;
    return math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float n) { SetValue(math::Lerp(minValue, maxValue, n)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields gives the archive the raw members, so a loaded value may lie outside its range until
    // this point. Correcting it is not a user change, hence no event; the redraw below covers a
    // value that was already valid.
    Set(value, false);
    UpdateVisuals();
}

// The anchors are fractions of the parent, so no sizes are needed. At 0.3 a LeftToRight fill spans
// 0 to 0.3 and a RightToLeft one 0.7 to 1; the handle sits at 0.3 or 0.7. The other axis stays
// stretched from 0 to 1.
void Slider::UpdateVisuals() {
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo(0.f), hi(1.f);
        if (reverse) lo[axis] = 1.f - n;
        else hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo(0.f), hi(1.f);
        lo[axis] = hi[axis] = reverse ? 1.f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The parent is measured, not the handle itself, because the handle's anchors are fractions of
    // that parent and the handle moves with the value.
    if (RectTransform* h = handleRect.Get()) area = h->GetParentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->GetParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, nullptr, local)) return;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    Rect r = area->GetRect();
    float size = r.Size()[axis];
    if (size <= 0) return;
    // For an area starting at -100 with size 200, a pointer at -40 gives 60 / 200 = 0.3, or 0.7
    // when reversed. Pointers beyond the ends are held at 0 or 1.
    float n = math::Clamp01((local[axis] - r.Min()[axis]) / size);
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    SetNormalizedValue(reverse ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base selects the object and shows it pressed; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

}  // namespace engine
