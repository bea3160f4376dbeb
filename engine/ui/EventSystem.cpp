/*
 * Turns touches and the left mouse button into pointer events on UI objects. Once per input pass
 * OnInput refreshes the canvases, feeds each pointer through ProcessPointer, and drops those not
 * seen in that pass. A pointer's life is press, moves, release; its PointerEventData carries the
 * pressed, dragged and entered objects from one step to the next. Each step finds its target with
 * RaycastAll, which sorts the hit graphics topmost first. Handlers may destroy objects, so the
 * targets are kept as handles between calls. ClickButton plays a click on one button without any
 * hit test.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace detail {
bool HandlerEnabled(const Component* c) {
    if (c->IsDestroying()) return false;
    // Only a Behaviour has an enabled flag; other components depend on their object being active.
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->IsActiveAndEnabled();
    return c->GetSceneObject()->ActiveInHierarchy();
}
}  // namespace detail

namespace {
// Sibling indices from the scene root down: comparing two paths orders objects as drawn.
void DrawPath(Transform* t, std::vector<int>& out) {
    // The second child of a first root gives {0, 1}. A parent's path is a prefix of its
    // children's, so it compares as drawn before them.
    out.clear();
    for (; t; t = t->GetParent()) out.push_back(t->GetSiblingIndex());
    std::reverse(out.begin(), out.end());
}
}  // namespace

std::optional<Vector2> ScreenCenterOf(SceneObject& o) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    Vector2 c[4];
    if (!rt->GetScreenCorners(c)) return std::nullopt;
    return (c[0] + c[2]) * 0.5f;
}

EventSystem::EventSystem(World& w) : WorldSystem(w), input(w.GetSystem<Input>()), ui(w.GetSystem<UISystem>()) {
    // An object locator that is already installed is kept.
    if (!Input::GetObjectLocator()) Input::SetObjectLocator(ScreenCenterOf);
}

EventSystem& EventSystem::Get() { return World::Current().GetSystem<EventSystem>(); }

void EventSystem::SetSelectedGameObject(SceneObject* o) {
    if (selected.Get() == o) return;
    Ref<SceneObject> old = selected;
    // Stored before the callbacks run, so a handler that asks for the selection sees the new one,
    // and selecting the same object again does nothing.
    selected = Ref<SceneObject>(o);
    if (SceneObject* prev = old.Get())
        for (Selectable* s : prev->GetComponents<Selectable>()) s->OnDeselect();
    if (o)
        for (Selectable* s : o->GetComponents<Selectable>()) s->OnSelect();
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    struct Hit {
        Graphic* g;
        bool overlay;
        int order;
        std::vector<int> path;
    };
    std::vector<Hit> hits;
    for (const Ref<Graphic>& r : ui.Graphics()) {
        Graphic* g = r.Get();
        if (!g || !g->raycastTarget || !g->GetEnabled() || !g->GetSceneObject()->ActiveInHierarchy()) continue;
        Canvas* canvas = g->GetCanvas();
        if (!canvas || !canvas->GetEnabled() || !canvas->HasRaycaster()) continue;
        if (!g->Raycast(screen)) continue;
        if (!CanvasGroup::BlocksRaycastsFor(g->GetSceneObject())) continue;
        // A nested canvas is overlay or not according to its root, but its order is its own
        // effective one.
        Hit h{g, canvas->GetRootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay, canvas->EffectiveSortingOrder(), {}};
        DrawPath(g->GetTransform(), h.path);
        hits.push_back(std::move(h));
    }
    // Overlay canvases come first, then higher orders, then later drawn objects: {0, 2, 1}
    // precedes {0, 2}, which precedes {0, 1}. Graphics with equal paths, such as two on one
    // object, have no fixed order between them.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.order != b.order) return a.order > b.order;
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    });
    int depth = 0;
    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(h.g->GetSceneObject());
        r.graphic = Ref<Graphic>(h.g);
        r.sortingOrder = h.order;
        r.depth = depth++;
        r.screenPosition = screen;
        out.push_back(r);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> out;
    RaycastAll(screen, out);
    return out;
}

RaycastResult EventSystem::Topmost(Vector2 screen) const {
    // The scratch list is shared and overwritten by each call, so the result is returned as a
    // copy.
    RaycastAll(screen, scratch);
    return scratch.empty() ? RaycastResult{} : scratch.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    if (input.TouchCount() > 0) return IsPointerOverGameObject(input.GetTouch(0).fingerId);
    return Topmost(input.MousePosition()).IsValid();
}

// A negative id means the mouse. A finger that is not currently touching is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 pos;
    if (pointerId < 0) {
        pos = input.RawMousePosition();
    } else if (const Touch* t = input.FindTouch(pointerId)) {
        pos = t->position;
    } else {
        return false;
    }
    return Topmost(pos).IsValid();
}

const PointerEventData* EventSystem::GetPointer(int id) const {
    auto it = pointers.find(id);
    // Points into the pointer table, whose entries OnInput erases, so callers must not keep it
    // across passes.
    return it != pointers.end() && it->second.down ? &it->second.data : nullptr;
}

void EventSystem::OnInput() {
    // Runs even when event handling is disabled, and before any hit test, so that hits use the
    // current screen size.
    ui.RefreshCanvases();
    if (!enabled) return;
    for (auto& [id, p] : pointers) p.seen = false;
    // Copies: handlers may feed input or change the touch list.
    std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        bool began = t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, began, ended);
    }
    bool mouseDown = input.RawMouseButton(0);
    // The mouse is handled only while held and in the pass that releases it. An idle mouse
    // therefore causes no enter or exit events, and its entry is dropped in the next pass.
    if (mouseDown || mouseWasDown) ProcessPointer(-1, input.RawMousePosition(), mouseDown && !mouseWasDown, !mouseDown && mouseWasDown);
    mouseWasDown = mouseDown;
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (!it->second.seen) {
            // A finger that vanished without an end (a new world, a cleared feed): release it.
            if (it->second.down) ProcessRelease(it->second);
            it = pointers.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessPointer(int id, Vector2 position, bool pressed, bool released) {
    Pointer& p = pointers[id];
    p.seen = true;
    p.data.pointerId = id;
    // A new entry has no earlier position to measure from, so a press starts with a delta of zero.
    p.data.delta = pressed ? Vector2(0.f) : position - p.data.position;
    p.data.position = position;
    if (pressed) ProcessPress(p);
    // The move comes before the release, so a last step that arrives together with the lift still
    // reaches the drag handlers. A pointer whose press was never seen gets neither.
    if (p.down && !pressed) ProcessMove(p);
    if (released && p.down) ProcessRelease(p);
}

void EventSystem::HandleEnter(Pointer& p, SceneObject* target) {
    PointerEventData& d = p.data;
    SceneObject* old = d.pointerEnter.Get();
    if (old == target) return;
    // Exit the old chain up to the common ancestor, enter the new one below it.
    std::vector<Ref<SceneObject>> oldChain, newChain;
    for (Transform* t = old ? old->GetTransform() : nullptr; t; t = t->GetParent()) oldChain.emplace_back(t->GetSceneObject());
    for (Transform* t = target ? target->GetTransform() : nullptr; t; t = t->GetParent()) newChain.emplace_back(t->GetSceneObject());
    auto inChain = [](const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Set before the handlers run, so they already see the new target.
    d.pointerEnter = Ref<SceneObject>(target);
    // Moving from A/B to A/C exits B and enters C, while the shared parent A hears nothing. Exits
    // run from the innermost object outwards, enters from the outermost inwards.
    for (const auto& o : oldChain)
        if (!inChain(newChain, o)) Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!inChain(oldChain, *it)) Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::ProcessPress(Pointer& p) {
    PointerEventData& d = p.data;
    p.down = true;
    d.used = false;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerCurrentRaycast = Topmost(d.position);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Handlers may destroy anything: every object is re-read through its handle.
    Ref<SceneObject> hit = d.pointerCurrentRaycast.gameObject;
    HandleEnter(p, hit.Get());

    // The selection follows the press: the selectable pressed, or nothing.
    SceneObject* selectable = GetEventHandler<Selectable>(hit.Get());
    if (selectable != selected.Get()) SetSelectedGameObject(selectable);

    Ref<SceneObject> pressed = ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the nearest click handler counts as pressed, so an object that handles
    // only clicks can still match on release.
    if (pressed.IsUnset()) pressed = Ref<SceneObject>(GetEventHandler<IPointerClickHandler>(hit.Get()));
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.pointerDrag = Ref<SceneObject>(GetEventHandler<IDragHandler>(hit.Get()));
    // The handler may clear useDragThreshold; the drag then begins in the next pass, even if the
    // pointer has not moved.
    if (SceneObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessMove(Pointer& p) {
    PointerEventData& d = p.data;
    bool moved = d.delta != Vector2(0.f);
    // A still pointer is not tested again, so an object sliding under it goes unnoticed until the
    // pointer moves or lifts.
    if (moved) {
        d.pointerCurrentRaycast = Topmost(d.position);
        HandleEnter(p, d.pointerCurrentRaycast.gameObject.Get());
    }
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press, not the last step, so slow movement adds up: from (100, 100) to
        // (106, 108) is 10, which starts a drag at a threshold of 10.
        float dist = glm::length(d.position - d.pressPosition);
        if (d.useDragThreshold && dist < dragThreshold) return;
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        moved = true;  // the step that crossed the threshold is the first drag step
    }
    // A drag taken over by another object releases the press without a click.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With the press unset, this block runs once per drag and the release finds nothing to
        // click. When one object is both pressed and dragged its press stays, so a click can still
        // follow the drag.
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if (moved && d.pointerDrag) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(Pointer& p) {
    PointerEventData& d = p.data;
    // Cleared first, so GetPointer already returns null for this pointer inside the handlers
    // below.
    p.down = false;
    d.pointerCurrentRaycast = Topmost(d.position);
    Ref<SceneObject> hit = d.pointerCurrentRaycast.gameObject;
    if (d.pointerPress) Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Ref<SceneObject> clickHandler(GetEventHandler<IPointerClickHandler>(hit.Get()));
    // Press and release may hit different children, as long as both lead to the same click
    // handler. If a child took the press but its parent handles clicks, the two differ and no
    // click is sent.
    if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick) {
        ++d.clickCount;
        Execute<IPointerClickHandler>(d.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        // The drop goes to the object under the pointer before the dragged one hears that its drag
        // ended.
        if (hit) ExecuteHierarchy<IDropHandler>(hit.Get(), [&](IDropHandler& h) { h.OnDrop(d); });
        if (d.pointerDrag) Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    // A lifted finger is over nothing.
    HandleEnter(p, nullptr);
}

bool ClickButton(Button* button) {
    if (!button) {
        Log::Error("ClickButton: no button");
        return false;
    }
    // No hit test is made, so a button covered by other graphics can still be clicked this way.
    if (!button->GetSceneObject()->ActiveInHierarchy() || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    Ref<Button> keep(button);
    PointerEventData d;
    d.pointerId = 0;
    // Without screen corners the position stays at (0, 0) and the click goes ahead.
    if (auto centre = ScreenCenterOf(*button->GetSceneObject())) d.position = d.pressPosition = *centre;
    d.eligibleForClick = true;
    d.pointerPress = Ref<SceneObject>(button->GetSceneObject());
    button->OnPointerDown(d);
    // The down or up handler may destroy the button; that counts as a completed click. Otherwise
    // Press decides the result.
    if (!keep) return true;
    keep->OnPointerUp(d);
    if (!keep) return true;
    return keep->Press();
}

}  // namespace engine
