/*
 * Blends a set of rectangles between two stored placements. Expand, Collapse and Toggle all end in
 * Run, which either places the panels at once or starts a tween that calls PlaceAll at each step.
 * PlaceAll turns progress into a blend through the curve and applies that one value to each panel,
 * so they move together.
 */
#include "game/ui/UIDynamicPanel.h"

#include <algorithm>

#include "game/foundation/Util.h"

using namespace engine;

void UIDynamicPanel::PanelSetting::WriteExpand() {
    RectTransform* p = Panel.Get();
    if (!p) return;
    ExpandPos = PositionType == PanelPositionType::LOCAL ? p->GetTransform()->GetLocalPosition()
                                                         : Vector3(p->GetAnchoredPosition(), 0.f);
    ExpandSize = p->GetSizeDelta();
}

void UIDynamicPanel::PanelSetting::WriteCollapse() {
    RectTransform* p = Panel.Get();
    if (!p) return;
    CollapsePos = PositionType == PanelPositionType::LOCAL ? p->GetTransform()->GetLocalPosition()
                                                           : Vector3(p->GetAnchoredPosition(), 0.f);
    CollapseSize = p->GetSizeDelta();
}

void UIDynamicPanel::PanelSetting::Place(float c) const {
    RectTransform* p = Panel.Get();
    if (!p) return;
    // With a collapsed x of 100 and an expanded x of 300, c = 0.25 gives 150.
    const Vector3 pos = CollapsePos + (ExpandPos - CollapsePos) * c;
    if (PositionType == PanelPositionType::LOCAL)
        p->GetTransform()->SetLocalPosition(pos);
    else
        p->SetAnchoredPosition(Vector2(pos.x, pos.y));
    p->SetSizeDelta(CollapseSize + (ExpandSize - CollapseSize) * c);
}

void UIDynamicPanel::PlaceAll(float t) const {
    // A curve that overshoots to 1.2 is held at 1, so panels stay between their two placements.
    const float c = std::clamp(animationCurve.Evaluate(t), 0.f, 1.f);
    for (const PanelSetting& p : panels) p.Place(c);
}

void UIDynamicPanel::Run(bool expand, bool immediate) {
    // Killed before the test, so a repeated call stops a running animation where it is.
    animationTween.Kill();
    // isExpand starts false, so without the first flag an initial Collapse would count as already
    // done and place nothing.
    if (isExpand == expand && first) return;
    isExpand = expand;
    first = true;
    if (immediate) {
        PlaceAll(expand ? 1.f : 0.f);
        return;
    }
    Ref<UIDynamicPanel> self(this);
    animationTween = Util::ManualTo(
                         [self, expand](float t) {
                             // Collapsing runs the same curve backwards: t = 0.25 is evaluated at
                             // 0.75.
                             if (UIDynamicPanel* s = self.Get()) s->PlaceAll(expand ? t : 1.f - t);
                         },
                         animationDuration)
                         .SetTarget(Ref<Object>(this));
}

void UIDynamicPanel::Expand(bool immediate) { Run(true, immediate); }
void UIDynamicPanel::Collapse(bool immediate) { Run(false, immediate); }

void UIDynamicPanel::Toggle(bool immediate) {
    if (isExpand)
        Collapse(immediate);
    else
        Expand(immediate);
}
