#pragma once
// Selectable: the interactive base of buttons, toggles and sliders: interactable (combined
// with the canvas groups above), the selection state, and the colour-tint transition that
// cross-fades the target graphic's tint. Subclasses extend the creation step (Awake, call
// the base first) and may replace DoStateTransition.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;

    // The colour of a state (before the multiplier); black for a state it does not know.
    Color ForState(SelectionState s) const;

    template <class Archive>
    void Fields(Archive& a) {
        a("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor", pressedColor)(
            "selectedColor", selectedColor)("disabledColor", disabledColor)("colorMultiplier", colorMultiplier)(
            "fadeDuration", fadeDuration);
    }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above allow it.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const { return currentState; }
    bool IsPressed() const { return isPointerDown && isPointerInside; }
    bool IsSelected() const { return hasSelection; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Called by the event system when the selection moves to or away from this object.
    virtual void OnSelect();
    virtual void OnDeselect();
    // A canvas group above changed.
    void OnCanvasGroupChanged();

    template <class Archive>
    void Fields(Archive& a) {
        a("interactable", interactable)("transition", transition)("colors", colors)("targetGraphic", targetGraphic);
    }

protected:
    // The creation step: the target graphic defaults to a graphic on the same object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    SelectionState ComputeState() const;

    bool interactable = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    SelectionState currentState = SelectionState::Normal;
};

}  // namespace engine
