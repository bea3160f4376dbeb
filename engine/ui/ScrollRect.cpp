/*
 * Moves a content rectangle within a view in response to drags or to a normalized position set
 * from code. Both paths measure the content in the view's space with ContentInView, then write the
 * content's anchored position. A drag stores the content and pointer positions at its start, and
 * each later step is computed from that stored pair. ClampContent closes gaps at the edges without
 * raising onValueChanged; its callers raise the event afterwards, so listeners get the settled
 * position. With no view or no content the methods do nothing, and the normalized position reads
 * as zero.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

namespace {
// The content's rectangle in the view's space (content is a child of the view).
Rect ContentInView(RectTransform* view, RectTransform* content) {
    // Two opposite corners are enough for the rectangle. The min and abs keep it valid when a
    // flipped scale swaps which corner is the lower one.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector3 a = view->GetTransform()->InverseTransformPoint(corners[0]);
    Vector3 b = view->GetTransform()->InverseTransformPoint(corners[2]);
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
}  // namespace

Vector2 ScrollRect::GetNormalizedPosition() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return Vector2(0.f);
    Rect v = view->GetRect(), r = ContentInView(view, c);
    Vector2 n(0.f);
    for (int i = 0; i < 2; ++i) {
        float range = r.Size()[i] - v.Size()[i];
        // For a view from 0 to 100 and content from -200 to 100 on y, range is 200 and the result
        // is (0 + 200) / 200 = 1, the top. An axis with nothing to scroll reports left (0) or top
        // (1), the same place ClampContent pins it to.
        n[i] = range > 0 ? (v.Min()[i] - r.Min()[i]) / range : (i == 1 ? 1.f : 0.f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Rect v = view->GetRect(), r = ContentInView(view, c);
    Vector2 pos = c->GetAnchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float range = r.Size()[i] - v.Size()[i];
        if (range <= 0) continue;
        // The inverse of GetNormalizedPosition: with the view at 0 to 100, content starting at
        // -200 and range 200, n = 0.5 wants the start at -100, so the position moves by +100. The
        // difference can be added to the anchored position because the content's parent space is
        // the view's.
        float wantMin = v.Min()[i] - n[i] * range;
        pos[i] += wantMin - r.Min()[i];
    }
    c->SetAnchoredPosition(pos);
    // The position is read back rather than passing n, since an axis without range was skipped and
    // keeps its fixed value.
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::ClampContent() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Rect v = view->GetRect(), r = ContentInView(view, c);
    Vector2 shift(0.f);
    // Content larger than the view can leave a gap on one side at a time, so one shift per axis
    // settles it. If it starts at 20 where the view starts at 0, the shift is -20.
    for (int i = 0; i < 2; ++i) {
        if (r.Size()[i] <= v.Size()[i]) {
            // Smaller than the view: pinned to the left and to the top.
            shift[i] = i == 0 ? v.Min()[i] - r.Min()[i] : v.Max()[i] - r.Max()[i];
        } else if (r.Min()[i] > v.Min()[i]) {
            shift[i] = v.Min()[i] - r.Min()[i];
        } else if (r.Max()[i] < v.Max()[i]) {
            shift[i] = v.Max()[i] - r.Max()[i];
        }
    }
    if (shift != Vector2(0.f)) c->SetAnchoredPosition(c->GetAnchoredPosition() + shift);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    // From where the finger went down, so the content follows it past the drag threshold too.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.pressPosition, nullptr, dragStartPointer)) return;
    dragStartContent = c->GetAnchoredPosition();
    // Set last, so a press that cannot be mapped into the view does not start a drag, and OnDrag
    // then ignores the moves.
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!dragging || !view || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, nullptr, local)) return;
    // Measured from the start of the drag, not from the last move: a start at 0 with the pointer
    // going from 10 to 40 gives 30. Clamping therefore adds up no error; after overshooting an
    // edge the content stays there until the pointer has come back the same distance.
    Vector2 pos = dragStartContent + (local - dragStartPointer);
    if (!horizontal) pos.x = dragStartContent.x;
    if (!vertical) pos.y = dragStartContent.y;
    c->SetAnchoredPosition(pos);
    if (movementType == MovementType::Clamped) ClampContent();
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    dragging = false;
    // Elastic content may leave the view during the drag and is put back here in a single step;
    // Clamped content was already held in OnDrag.
    if (movementType == MovementType::Elastic) {
        ClampContent();
        onValueChanged.Invoke(GetNormalizedPosition());
    }
}

}  // namespace engine
