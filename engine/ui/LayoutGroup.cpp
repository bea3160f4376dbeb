/*
 * Computes sizes and positions of UI rectangles for row, column and grid groups and for size
 * fitters. A rebuild runs per axis, width before height: Calculate gathers size inputs from the
 * children up, then Control lets controllers set sizes and positions from the parents down. Groups
 * keep their collected children and totals between the two steps, so the input step has to come
 * first. All of it looks up components through a per-object cache, which is refilled when an
 * object's component list changes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutParts.h"
#include "engine/ui/UISystem.h"

namespace engine {

// ---- the components the layout asks about ----

namespace detail {

namespace {
// Parts by object. An entry outlives its object until the table has grown enough to be
// swept; a new object at a dead one's address is told apart by its instance id.
class PartsTable {
public:
    LayoutParts& For(const SceneObject* o) {
        // A rebuild asks about the same few objects over and over: a small direct-mapped
        // front answers most of them without the map's hashing.
        Recent& r = recent[(reinterpret_cast<uintptr_t>(o) >> 4) % kRecent];
        const int64_t id = o->GetInstanceID();
        // Both address and id must match, as a new object may sit where a dead one was.
        if (r.object == o && r.id == id) return *r.parts;
        auto it = table.find(o);
        if (it == table.end()) {
            if (table.size() >= sweepAt) Sweep();
            // Each entry is its own heap block, so references to it and the pointers in the front
            // stay good when the map grows and rehashes.
            it = table.emplace(o, std::make_unique<LayoutParts>()).first;
        }
        LayoutParts& p = *it->second;
        if (p.ownerId != id) {
            // Drops everything cached for the former owner of this address before the new one
            // takes the entry.
            p = LayoutParts{};
            p.owner = Ref<SceneObject>(const_cast<SceneObject*>(o));
            p.ownerId = id;
        }
        r = {o, id, &p};
        return p;
    }

private:
    void Sweep() {
        for (auto it = table.begin(); it != table.end();) {
            if (!it->second->owner) it = table.erase(it);
            else ++it;
        }
        // The next sweep waits until the table has doubled, so its cost is spread over many
        // inserts: 300 survivors put it at 600, 10 survivors at 256.
        sweepAt = std::max<size_t>(256, table.size() * 2);
        for (Recent& r : recent) r = Recent{};  // they may point at entries just erased
    }
    struct Recent {
        const SceneObject* object = nullptr;
        int64_t id = 0;
        LayoutParts* parts = nullptr;
    };
    static constexpr size_t kRecent = 64;
    Recent recent[kRecent];
    std::unordered_map<const SceneObject*, std::unique_ptr<LayoutParts>> table;
    size_t sweepAt = 256;
};

PartsTable& Table() {
    // Created on first use and never deleted, so components torn down during static destruction
    // can still ask it.
    static PartsTable* t = new PartsTable();
    return *t;
}

void Refresh(LayoutParts& p, const SceneObject* o) {
    // No object anywhere gained or lost a component since the last look: nothing to compare.
    const uint64_t listVersion = SceneObject::ComponentListVersion();
    if (p.valid && p.listVersion == listVersion) return;
    // Something changed somewhere, but not on this object: noting the new version lets the next
    // look take the short way out above.
    if (p.valid && p.stamp.Matches(o)) {
        p.listVersion = listVersion;
        return;
    }
    p.stamp.Take(o);
    p.valid = true;
    p.listVersion = listVersion;
    // The lists hold raw pointers into the old component list, so all of them are emptied before
    // the refill.
    p.firstRect = nullptr;
    p.parts.clear();
    p.controllers.clear();
    p.groups.clear();
    p.layoutElements.clear();
    for (const auto& c : o->Components()) {
        Component* raw = c.get();
        const auto* b = dynamic_cast<const Behaviour*>(raw);
        if (auto* r = dynamic_cast<RectTransform*>(raw); r && !p.firstRect) p.firstRect = r;
        // The first match wins, so a component becomes one part at most: a text or image that is
        // itself a layout element answers with its own sizes. The controller, group and element
        // checks below are independent of this.
        if (auto* e = dynamic_cast<ILayoutElement*>(raw)) p.parts.push_back({LayoutParts::Kind::Element, e, nullptr, b});
        else if (auto* t = dynamic_cast<const Text*>(raw)) p.parts.push_back({LayoutParts::Kind::Text, nullptr, t, b});
        else if (dynamic_cast<const Image*>(raw)) p.parts.push_back({LayoutParts::Kind::Image, nullptr, nullptr, b});
        if (auto* lc = dynamic_cast<ILayoutController*>(raw)) p.controllers.push_back({lc, b});
        if (dynamic_cast<const LayoutGroup*>(raw)) p.groups.push_back(b);
        if (auto* le = dynamic_cast<const LayoutElement*>(raw)) p.layoutElements.push_back(le);
    }
}
}  // namespace

RectTransform* LayoutParts::Rect(const SceneObject* o) const {
    // One queued for destruction is skipped by GetComponent; that rare case asks it.
    if (firstRect && firstRect->IsDestroying()) return o->GetComponent<RectTransform>();
    return firstRect;
}

// Brings the cached child list in line with the hierarchy. The ids are compared along with the
// pointers, so a new child at a removed one's address is noticed, as is a mere change of order.
void LayoutParts::SyncChildren(const SceneObject* o) {
    const auto& kids = o->GetTransform()->Children();
    bool same = kids.size() == children.size();
    for (size_t i = 0; same && i < kids.size(); ++i)
        same = kids[i] == children[i].transform && kids[i]->GetInstanceID() == children[i].id;
    if (same) return;
    children.clear();
    for (Transform* t : kids) children.push_back({t, t->GetInstanceID()});
}

// The entry is shared: a later call for the same object may refill the lists, so code that runs
// callbacks while walking them takes a snapshot first.
LayoutParts& LayoutPartsOf(const SceneObject* o) {
    LayoutParts& p = Table().For(o);
    Refresh(p, o);
    return p;
}

RectTransform* LayoutRectOf(const SceneObject* o) { return LayoutPartsOf(o).Rect(o); }

}  // namespace detail

namespace {
using detail::LayoutParts;
using detail::LayoutPartsOf;
using detail::LayoutRectOf;

// Null means the component is no Behaviour and has no enabled flag, so it counts as on.
bool On(const Behaviour* b) { return !b || b->GetEnabled(); }

// A few pointers on the stack: the passes below snapshot what they walk (a callback may
// change the lists) without a heap allocation per object.
template <class T>
class Snapshot {
public:
    void Add(T* x) {
        // The first 16 pointers go inline; the 17th becomes spill[0], which is why reading
        // subtracts kInline.
        if (n < kInline) inline_[n] = x;
        else spill.push_back(x);
        ++n;
    }
    size_t Size() const { return n; }
    bool Empty() const { return n == 0; }
    T* operator[](size_t i) const { return i < kInline ? inline_[i] : spill[i - kInline]; }

private:
    static constexpr size_t kInline = 16;
    T* inline_[kInline];
    std::vector<T*> spill;
    size_t n = 0;
};
}  // namespace

// ---- layout properties ----

namespace {
// Of the components that give a value (>= 0), the highest priority wins; ties take the max.
template <class Get>
float LayoutProperty(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return fallback;
    float best = fallback;
    int bestPriority = INT_MIN;
    // A negative value means "not given" and leaves the rest in charge. With 30 at priority 0,
    // then 20 and 25 at priority 1, the result is 25: the higher priority beats the larger number.
    // The first value given replaces the fallback even when it is smaller.
    auto consider = [&](float v, int priority) {
        if (v < 0) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    };
    for (const LayoutParts::Part& p : LayoutPartsOf(rect->GetSceneObject()).parts) {
        if (!On(p.behaviour)) continue;
        switch (p.kind) {
            case LayoutParts::Kind::Element:
                consider(get(*p.element), p.element->LayoutPriority());
                break;
            case LayoutParts::Kind::Text: {
                // Wraps the text in a temporary element so that the same getter works on it. It
                // asks for no minimum, prefers its estimated size and gives no flexible value; its
                // priority is 0.
                struct TextElement : ILayoutElement {
                    const Text* t;
                    explicit TextElement(const Text* tx) : t(tx) {}
                    float MinSize(int) const override { return 0; }
                    float PreferredSize(int axis) const override { return axis == 0 ? t->PreferredWidth() : t->PreferredHeight(); }
                    float FlexibleSize(int) const override { return -1; }
                } te(p.text);
                consider(get(te), 0);
                break;
            }
            case LayoutParts::Kind::Image: {
                // An image takes part with 0 at priority 0, so an element of higher priority on
                // the same object overrides it, and one of equal priority does with any larger
                // value.
                struct ImageElement : ILayoutElement {
                    float MinSize(int) const override { return 0; }
                    float PreferredSize(int) const override { return 0; }
                    float FlexibleSize(int) const override { return -1; }
                } ie;
                consider(get(ie), 0);
                break;
            }
        }
    }
    return best;
}

// One enabled element that asks for it is enough; a disabled one has no say.
bool IgnoresLayout(const RectTransform* rt) {
    for (const LayoutElement* e : LayoutPartsOf(rt->GetSceneObject()).layoutElements)
        if (e->GetEnabled() && e->ignoreLayout) return true;
    return false;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.MinSize(axis); }, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }, 0.f);
    // Preferred never falls below the minimum: a preferred 40 with a minimum of 60 gives 60.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    // The fallback of 0 means that the rectangle takes no share of spare room.
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); }, 0.f);
}

// ---- rebuild ----

namespace {
bool Active(const RectTransform* rt) { return rt && rt->GetSceneObject()->ActiveInHierarchy(); }

// Lists the children that have a rectangle, in hierarchy order. Inactive ones are included;
// Calculate and Control turn back on those themselves.
void ChildRects(RectTransform* rt, Snapshot<RectTransform>& out) {
    LayoutParts& parts = LayoutPartsOf(rt->GetSceneObject());
    parts.SyncChildren(rt->GetSceneObject());
    Snapshot<SceneObject> kids;
    // Copies the objects out before the lookups below, which go through the same parts table.
    for (const LayoutParts::Child& c : parts.children) kids.Add(c.transform->GetSceneObject());
    for (size_t i = 0; i < kids.Size(); ++i)
        if (RectTransform* r = LayoutRectOf(kids[i])) out.Add(r);
}

bool HasGroup(RectTransform* rt) {
    for (const Behaviour* b : LayoutPartsOf(rt->GetSceneObject()).groups)
        if (On(b)) return true;
    return false;
}

// Children before parents, so that a group's input includes its children's.
void Calculate(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    Snapshot<ILayoutElement> elements;
    for (const LayoutParts::Part& p : LayoutPartsOf(rt->GetSceneObject()).parts)
        if (p.kind == LayoutParts::Kind::Element && On(p.behaviour)) elements.Add(p.element);
    bool group = HasGroup(rt);
    // The walk ends at an object that has neither an element nor an enabled group, so layouts
    // further down need a rebuild of their own.
    if (elements.Empty() && !group) return;
    // Only a group needs its children's sizes; a lone element is calculated without going down.
    if (group) {
        Snapshot<RectTransform> children;
        ChildRects(rt, children);
        for (size_t i = 0; i < children.Size(); ++i) Calculate(children[i], axis);
    }
    for (size_t i = 0; i < elements.Size(); ++i) elements[i]->CalculateLayoutInput(axis);
}

// Parents before children; on one object the self controllers first.
void Control(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    Snapshot<ILayoutController> controllers;
    for (const LayoutParts::Controller& c : LayoutPartsOf(rt->GetSceneObject()).controllers)
        if (On(c.behaviour)) controllers.Add(c.controller);
    // As in Calculate, an object without an enabled controller ends the walk, and what lies below
    // it is left alone.
    if (controllers.Empty()) return;
    // A self controller changes this object's own size, which the other controllers read when they
    // share out the room among the children.
    for (size_t i = 0; i < controllers.Size(); ++i)
        if (controllers[i]->IsSelfController()) controllers[i]->SetLayout(axis);
    for (size_t i = 0; i < controllers.Size(); ++i)
        if (!controllers[i]->IsSelfController()) controllers[i]->SetLayout(axis);
    // Taken after the controllers ran, so that the children are visited with the sizes just given
    // to them.
    Snapshot<RectTransform> children;
    ChildRects(rt, children);
    for (size_t i = 0; i < children.Size(); ++i) Control(children[i], axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) {
        Log::Error("LayoutRebuilder.ForceRebuildLayoutImmediate: no rectangle given");
        return;
    }
    // The width is settled completely before any height is calculated, because heights may depend
    // on it: a grid without a fixed count finds its rows from its final width.
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(rect, axis);
        Control(rect, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    // Climbs as long as the direct parent has an enabled group, since a child's size can change
    // each of those. With groups on A and its child B, marking B's child rebuilds from A; a parent
    // without a group stops the climb.
    for (RectTransform* p = rect->GetParentRect(); p && HasGroup(p); p = p->GetParentRect()) root = p;
    // The rebuild runs at once, before this call returns, so many marks in a row cost a rebuild
    // each.
    ForceRebuildLayoutImmediate(root);
}

// ---- layout group ----

void LayoutGroup::OnEnable() { GetWorld().GetSystem<UISystem>().AddLayoutController(this, this); }
void LayoutGroup::OnDisable() {
    // The UI system may already be gone when this runs, hence the lookup that can return null.
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->RemoveLayoutController(this, this);
}

RectTransform* LayoutGroup::Rect() const { return LayoutRectOf(GetSceneObject()); }

// Refills the list of children to lay out, in hierarchy order, which is also the order of
// placement. Inactive children, those without a rectangle and those that ignore layout take up no
// room.
void LayoutGroup::CollectChildren() {
    rectChildren.clear();
    RectTransform* rt = Rect();
    if (!rt) return;
    LayoutParts& parts = LayoutPartsOf(rt->GetSceneObject());
    parts.SyncChildren(rt->GetSceneObject());
    Snapshot<SceneObject> kids;
    for (const LayoutParts::Child& child : parts.children) kids.Add(child.transform->GetSceneObject());
    for (size_t i = 0; i < kids.Size(); ++i) {
        SceneObject* o = kids[i];
        if (!o->ActiveInHierarchy()) continue;
        RectTransform* c = LayoutRectOf(o);
        if (c && !IgnoresLayout(c)) rectChildren.push_back(c);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignment counts through a 3 by 3 table row by row: value 5 is column 2 and row 1,
    // giving 1 across (the far end) and 0.5 down (the middle).
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Where content of the given size begins, measured from the left or top edge. In a width of 200
// with padding 10 on both sides, content of 100 leaves a surplus of 80, so centred it begins at 10
// + 40 = 50. Content that is too large makes the surplus negative and spills over according to the
// alignment. The caller must have made sure that there is a rectangle.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Rect()->GetRect().Size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Stores the totals that SetChildrenAlongAxis later shares out; minimum and preferred include the
// padding.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // With both anchors on the parent's top left corner, the size delta is the size itself and
    // positions count from that corner.
    child->SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
    Vector2 sd = child->GetSizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->GetAnchoredPosition();
    // Turns the edge position into the pivot's position. Anchored y grows upwards while pos counts
    // down from the top, hence the signs: pos 10, size 40 and pivot 0.5 give x = 30 or y = -30.
    ap[axis] = axis == 0 ? pos + size * child->GetPivot()[axis] : -pos - size * (1.f - child->GetPivot()[axis]);
    child->SetAnchoredPosition(ap);
}

// Places the child but leaves its size alone, for groups that do not control it.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    child->SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
    float size = child->GetSizeDelta()[axis];
    Vector2 ap = child->GetAnchoredPosition();
    ap[axis] = axis == 0 ? pos + size * child->GetPivot()[axis] : -pos - size * (1.f - child->GetPivot()[axis]);
    child->SetAnchoredPosition(ap);
}

// ---- horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A size the group does not control is fixed: minimum and preferred are both the present size,
    // so it neither shrinks nor grows.
    if (!controlSize) {
        min = child->GetSizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child at least one share of the spare room; a larger flexible
    // value of its own stays.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    // Collected on the width pass and reused for the height, so axis 0 has to come first.
    if (axis == 0) CollectChildren();
    CalcAlongAxis(axis, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    if (axis == 0) CollectChildren();
    SetChildrenAlongAxis(axis, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float tMin = combinedPadding, tPref = combinedPadding, tFlex = 0;
    // True when the axis runs across the direction of stacking: the width of a column or the
    // height of a row.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren) {
        float mn, pr, fl;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
        if (alongOtherAxis) {
            // Across the stack the children lie side by side with the padding, so the largest one
            // decides; along it their sizes add up.
            tMin = std::max(mn + combinedPadding, tMin);
            tPref = std::max(pr + combinedPadding, tPref);
            tFlex = std::max(fl, tFlex);
        } else {
            tMin += mn + spacing;
            tPref += pr + spacing;
            tFlex += fl;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children: three of 50 with
    // spacing 10 and padding 20 need 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !rectChildren.empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    tPref = std::max(tMin, tPref);
    SetLayoutInputForAxis(tMin, tPref, tFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = Rect();
    if (!rt) return;
    float size = rt->GetRect().Size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float axisPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    size_t n = rectChildren.size();
    // Reversing only changes the order of placement; rectChildren itself stays in hierarchy order.
    auto childAt = [&](size_t i) { return rectChildren[reverseArrangement ? n - 1 - i : i]; };

    if (alongOtherAxis) {
        float innerSize = size - axisPadding;
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float mn, pr, fl;
            GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
            // The child gets the inner room, but not less than its minimum nor, unless flexible,
            // more than it prefers. With 180 of 200 inside the padding, minimum 50 and preferred
            // 100, it gets 100, or 180 when flexible; a minimum of 250 wins and overflows.
            float required = std::clamp(innerSize, mn, std::max(mn, fl > 0 ? size : pr));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // A child that keeps its size is aligned within the room set aside for it: 60 wide
                // in a cell of 180, centred, moves in by 60.
                float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - totalPreferred[axis];
    if (surplus > 0) {
        // With no flexible child the stack moves as a block by the alignment. The padding comes
        // off because GetStartOffset adds it again.
        if (totalFlexible[axis] == 0) pos = GetStartOffset(axis, totalPreferred[axis] - axisPadding);
        else if (totalFlexible[axis] > 0) itemFlexibleMultiplier = surplus / totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // Between the total minimum and the total preferred size, all children grow by the same
    // fraction: size 150 with totals of 100 and 200 gives 0.5. Below the minimum it stays 0 and
    // the children overflow. The comparison avoids a division by zero.
    if (totalMin[axis] != totalPreferred[axis]) minMaxLerp = math::Clamp01((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float mn, pr, fl;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
        float childSize = math::Lerp(mn, pr, minMaxLerp) + fl * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the room set aside, not by the child's own size, so a child of fixed size
        // does not shift the cells after it.
        pos += childSize + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    int count = static_cast<int>(rectChildren.size());
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns.
            minColumns = preferredColumns = constraintCount > 0 ? (count + constraintCount - 1) / constraintCount : 0;
        } else {
            minColumns = 1;
            // Without a fixed count the grid can shrink to one column but prefers a roughly square
            // shape: 7 children give 3 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        float h = static_cast<float>(padding.Horizontal());
        // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with
        // spacing 10 need 320 plus padding. The -1 gives no flexible value.
        SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x, h + (cellSize.x + spacing.x) * preferredColumns - spacing.x,
                              -1, 0);
        return;
    }
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = constraintCount > 0 ? (count + constraintCount - 1) / constraintCount : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // In a rebuild the width pass has already run, so this is the width the grid will really
        // have.
        float width = Rect()->GetRect().width;
        // One spacing is added because the last column needs none: a width of 320 without padding
        // holds (320 + 10) / 110 = 3 columns of 100. The small extra keeps float rounding from
        // losing a column that fits exactly.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = (count + cellCountX - 1) / cellCountX;
    }
    float v = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(v, v, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        CollectChildren();
        // Sizes first; places once both axes are known.
        for (RectTransform* c : rectChildren) {
            c->SetAnchors(Vector2(0.f, 1.f), Vector2(0.f, 1.f));
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = Rect();
    if (!rt) return;
    int count = static_cast<int>(rectChildren.size());
    if (count == 0) return;
    Vector2 size = rt->GetRect().Size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns take 3 rows. The minimum of 1 set above keeps the
        // division from meeting a zero count.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // The low bit of the corner picks the side and the next bit the top or bottom, so value 3
    // mirrors both directions.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so the block is aligned by what it shows: where 10 columns
        // fit, 4 children make a block 4 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    // The space of the cells and the gaps between them; GetStartOffset adds the padding.
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // Fills a row before starting the next: with 3 to a row, child 4 (counting from 0)
            // lands in column 1 of row 1. The vertical branch swaps the two roles.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Starting from the far side mirrors the index within the used cells: of 3 columns, 0
        // becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- content size fitter ----

void ContentSizeFitter::OnEnable() { GetWorld().GetSystem<UISystem>().AddLayoutController(this, this); }
void ContentSizeFitter::OnDisable() {
    // As for the groups, the UI system may be gone by now.
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->RemoveLayoutController(this, this);
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = LayoutRectOf(GetSceneObject());
    if (!rt) return;
    // Reads the sizes offered by the enabled components on this same object, so their input for
    // this axis has to be calculated before; in a rebuild, Calculate does that first.
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
