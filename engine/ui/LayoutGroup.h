#pragma once
// Automatic layout. Layout elements report minimum, preferred and flexible sizes per axis
// (a value below 0 means "not given"; of several components the highest priority that gives
// a value wins, ties take the largest); layout groups place their active children;
// self controllers (the content size fitter) size their own rectangle. A rebuild runs
// per axis, horizontal first: sizes are gathered bottom-up, then placed top-down.
//
// Layout roots are rebuilt every frame after LateUpdate, and at once by
// LayoutRebuilder::ForceRebuildLayoutImmediate. A child placed by a group is placed by it
// alone: moving it by hand lasts until the next rebuild.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInput(int axis) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    // Self controllers (sizing their own rectangle) run before groups on the same object.
    virtual bool IsSelfController() const { return false; }

private:
    friend class UISystem;
    int32_t listedAt = -1;  // its place in the UI system's list while enabled
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    template <class Archive>
    void Fields(Archive& a) {
        a("left", left)("right", right)("top", top)("bottom", bottom);
    }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinSize(int axis) const override { return totalMin[axis]; }
    float PreferredSize(int axis) const override { return totalPreferred[axis]; }
    float FlexibleSize(int axis) const override { return totalFlexible[axis]; }

    // The active children it places, in sibling order.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }

    template <class Archive>
    void Fields(Archive& a) {
        a("padding", padding)("childAlignment", childAlignment);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    void CollectChildren();
    RectTransform* Rect() const;
    // Where the block of `requiredSpaceWithoutPadding` starts on an axis, after the
    // padding and the alignment's share of the surplus.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Puts a child at `pos` from the top-left corner on an axis, optionally sizing it.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    std::vector<RectTransform*> rectChildren;  // valid during one rebuild only
    float totalMin[2] = {0, 0}, totalPreferred[2] = {0, 0}, totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    template <class Archive>
    void Fields(Archive& a) {
        LayoutGroup::Fields(a);
        a("spacing", spacing)("childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight)(
            "childControlWidth", childControlWidth)("childControlHeight", childControlHeight)("reverseArrangement", reverseArrangement);
    }

protected:
    virtual bool IsVertical() const = 0;

private:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    template <class Archive>
    void Fields(Archive& a) {
        LayoutGroup::Fields(a);
        a("startCorner", startCorner)("startAxis", startAxis)("cellSize", cellSize)("spacing", spacing)(
            "constraint", constraint)("constraintCount", constraintCount);
    }
};

// Sizes its own rectangle to the minimum or preferred size of its layout elements.
class ContentSizeFitter final : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool IsSelfController() const override { return true; }

    template <class Archive>
    void Fields(Archive& a) {
        a("horizontalFit", horizontalFit)("verticalFit", verticalFit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Overrides the sizes its object reports to a layout group (values below 0 are not given).
class LayoutElement final : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    template <class Archive>
    void Fields(Archive& a) {
        a("ignoreLayout", ignoreLayout)("minWidth", minWidth)("minHeight", minHeight)("preferredWidth", preferredWidth)(
            "preferredHeight", preferredHeight)("flexibleWidth", flexibleWidth)("flexibleHeight", flexibleHeight)(
            "layoutPriority", layoutPriority);
    }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);  // never below the minimum
float GetFlexibleSize(const RectTransform* rect, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Rebuilds the layout of `rect` and the controllers below it now.
void ForceRebuildLayoutImmediate(RectTransform* rect);
// Rebuilds the layout chain `rect` belongs to (from its topmost enclosing group).
void MarkLayoutForRebuild(RectTransform* rect);
}  // namespace LayoutRebuilder

}  // namespace engine
