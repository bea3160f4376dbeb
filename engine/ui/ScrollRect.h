#pragma once
// ScrollRect: drags its content inside a viewport. Kept simple: no inertia; clamped and
// elastic movement both keep the content inside the viewport (elastic settles when the
// drag ends).
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    Event<Vector2> onValueChanged;

    // (0, 0) bottom left, (1, 1) top right of the scrollable range.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    template <class Archive>
    void Fields(Archive& a) {
        a("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)(
            "movementType", movementType)("onValueChanged", onValueChanged);
    }

private:
    RectTransform* ViewRect() const;
    // How far the content may move from its top-left aligned place, per axis.
    Vector2 Range() const;
    void ClampContent();
    Vector2 dragStartContent{0.f};
    Vector2 dragStartPointer{0.f};
    bool dragging = false;
};

}  // namespace engine
