#pragma once
// Slider: a value between a minimum and a maximum, optionally whole numbers. The stored
// value is always clamped (and rounded, half to even, for whole numbers); value-changed
// fires only when that stored value changes, including when a new minimum, maximum or
// whole-number setting re-clamps it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float GetValue() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    template <class Archive>
    void Fields(Archive& a) {
        Selectable::Fields(a);
        a("fillRect", fillRect)("handleRect", handleRect)("direction", direction)("minValue", minValue)(
            "maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value)("onValueChanged", onValueChanged);
    }

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    float value = 0.f;
    Direction direction = Direction::LeftToRight;
};

}  // namespace engine
