/*
 * Turns pointer, selection and interactability changes into one selection state and shows it as a
 * tint on the target graphic. The handlers only flip a flag and call EvaluateAndTransition, which
 * recomputes the state from all flags, so the order of events does not matter to the result.
 * Disabling clears the flags, and enabling reads the selection back from the event system.
 * Button's click handling is here too and relies on the same interactable check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Color ColorBlock::ForState(SelectionState s) const {
    switch (s) {
    case SelectionState::Normal: return normalColor;
    case SelectionState::Highlighted: return highlightedColor;
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Selected: return selectedColor;
    case SelectionState::Disabled: return disabledColor;
    }
    return Color::Black();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(GetSceneObject()); }

// The flag changes before the selection is dropped, so a deselect callback already computes
// Disabled and does not flash Normal or Highlighted first.
void Selectable::SetInteractable(bool v) {
    if (v == interactable) return;
    interactable = v;
    if (!v) {
        if (EventSystem* es = GetWorld().FindSystem<EventSystem>(); es && es->GetCurrentSelectedGameObject() == GetSceneObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

// The order of the tests is the priority. A selected object under the pointer shows Selected, not
// Highlighted, and a press wins over both; nothing shows while interaction is off except Disabled.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// The state is recorded even while the component is inactive, but not shown; OnEnable computes it
// again and applies the tint.
void Selectable::EvaluateAndTransition(bool instant) {
    currentState = ComputeState();
    if (IsActiveAndEnabled()) DoStateTransition(currentState, instant);
}

// Only ColorTint has an effect here; with another transition the state is still tracked but the
// graphic is left alone. An instant change is a fade of zero length.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.ForState(state) * colors.colorMultiplier;
    g->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::Awake() {
    // Only an unset reference is filled in, so a graphic chosen in the content is kept.
    if (targetGraphic.IsUnset()) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // OnDisable cleared hasSelection, and the event system may still have this object selected, so
    // the flag is taken from there. The tint is then applied at once, without a fade from white.
    if (EventSystem* es = GetWorld().FindSystem<EventSystem>()) hasSelection = es->GetCurrentSelectedGameObject() == GetSceneObject();
    currentState = ComputeState();
    DoStateTransition(currentState, true);
}

void Selectable::OnDisable() {
    isPointerDown = false;
    isPointerInside = false;
    hasSelection = false;
    currentState = SelectionState::Normal;
    // The tint goes back to white directly, since a disabled component is not to leave its pressed
    // or highlighted colour on the graphic.
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor(Color::White(), 0.f, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(GetSceneObject());
    // Set even when interaction is off. ComputeState tests that first, so Disabled is shown, and
    // if interaction returns while the pointer is still down the state becomes Pressed.
    isPointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    isPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    isPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    isPointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection = false;
    EvaluateAndTransition(false);
}

void Selectable::OnCanvasGroupChanged() {
    // Compared with the last recorded state, so a group change that makes no difference to this
    // object asks for no new fade.
    if (ComputeState() != currentState) EvaluateAndTransition(false);
}

void Button::OnPointerClick(PointerEventData& e) { Press(); }

// Shared by real clicks and by code that presses the button; the result tells whether onClick was
// invoked.
bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
