#pragma once
// A panel that expands and collapses: each of its rectangles blends between a collapsed
// and an expanded place and size along an editor curve. A call while it animates stops the
// animation where it is.
#include <vector>
#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"

class UIDynamicPanel : public engine::Behaviour {
public:
    enum class PanelPositionType { LOCAL = 0, ANCHORED = 1 };

    struct PanelSetting {
        PanelPositionType PositionType = PanelPositionType::LOCAL;
        engine::Ref<engine::RectTransform> Panel;
        engine::Vector3 ExpandPos{0.f};
        engine::Vector2 ExpandSize{0.f};
        engine::Vector3 CollapsePos{0.f};
        engine::Vector2 CollapseSize{0.f};

        template <class A>
        void Fields(A& a) {
            a("PositionType", PositionType)("Panel", Panel)("ExpandPos", ExpandPos)("ExpandSize", ExpandSize)(
                "CollapsePos", CollapsePos)("CollapseSize", CollapseSize);
        }
        // Editor tools: store the panel's present placement as the expanded / collapsed one.
        void WriteExpand();
        void WriteCollapse();
        // Places the panel at blend c (0 collapsed, 1 expanded).
        void Place(float c) const;
    };

    std::vector<PanelSetting> panels;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float animationDuration = 0.3f;
    // Editor preview only; nothing reads these while playing.
    bool enablePreview = false;
    float previewProgress = 0.f;
    bool previewExpand = false;

    template <class A>
    void Fields(A& a) {
        a("panels", panels)("animationCurve", animationCurve)("animationDuration", animationDuration)(
            "enablePreview", enablePreview)("previewProgress", previewProgress)("previewExpand", previewExpand);
    }

    void Expand(bool immediate);
    void Collapse(bool immediate);
    void Toggle(bool immediate);
    void PreviewToggle() { previewExpand = !previewExpand; }

    bool IsExpand() const { return isExpand; }
    bool IsAnimating() const { return animationTween.IsActive(); }
    // Every panel at t (0 collapsed, 1 expanded), through the curve.
    void PlaceAll(float t) const;

private:
    void Run(bool expand, bool immediate);
    bool isExpand = false;
    bool first = false;
    engine::Tween animationTween;
};

template <>
struct engine::EnumNames<UIDynamicPanel::PanelPositionType> {
    static constexpr std::pair<UIDynamicPanel::PanelPositionType, std::string_view> table[] = {
        {UIDynamicPanel::PanelPositionType::LOCAL, "LOCAL"},
        {UIDynamicPanel::PanelPositionType::ANCHORED, "ANCHORED"},
    };
};
