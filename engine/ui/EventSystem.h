#pragma once
// EventSystem: turns the input's touches (each finger its own pointer) and a fed mouse into
// pointer events on UI objects. Each frame, in the input phase: a pointer that goes down
// raycasts the UI and presses the first object up from the hit one that handles pointer
// down (or click); moving past the drag threshold begins a drag on the first drag handler
// (a press on another object is then released without a click); lifting sends pointer up,
// a click when the lift lands on the pressed object's click handler and no drag took the
// press over, and the drag's end.
//
// Raycasts hit graphics that are raycast targets, active and enabled, on a canvas with an
// enabled raycaster and not under a canvas group that stops raycasts. Hits come topmost
// first: overlay canvases above the others, then higher sorting order, then later in the
// hierarchy (children above parents, later siblings above earlier ones).
#include <map>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventData.h"

namespace engine {

class Button;
class Input;
class UISystem;

class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& w);
    static EventSystem& Get();

    void OnInput() override;

    // Every hit at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // Whether the pointer (the first touch, else the mouse; or a given finger) is over a
    // UI object that blocks raycasts.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    SceneObject* GetCurrentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(SceneObject* o);

    float dragThreshold = 10.f;  // pixels
    bool sendNavigationEvents = true;
    bool enabled = true;

    // The pointer state of a finger (or -1 for the mouse) while it is down; nullptr else.
    const PointerEventData* GetPointer(int pointerId) const;

    // Finds, from `start` up through its parents, the first object with an active and
    // enabled component implementing H.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start);
    // Calls fn on each such component of that object; returns the object (unset when there
    // was none, false when a handler destroyed it).
    template <class H, class F>
    static Ref<SceneObject> ExecuteHierarchy(SceneObject* start, F&& fn);
    // Calls fn on each active and enabled H of exactly this object; false when none.
    template <class H, class F>
    static bool Execute(SceneObject* target, F&& fn);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool seen = false;
    };
    void ProcessPointer(int id, Vector2 position, bool pressed, bool released);
    void ProcessPress(Pointer& p);
    void ProcessMove(Pointer& p);
    void ProcessRelease(Pointer& p);
    void HandleEnter(Pointer& p, SceneObject* newEnter);
    RaycastResult Topmost(Vector2 screenPoint) const;

    Input& input;
    UISystem& ui;
    std::map<int, Pointer> pointers;
    bool mouseWasDown = false;
    Ref<SceneObject> selected;
    mutable std::vector<RaycastResult> scratch;
};

// The screen centre of a UI object's rectangle; empty without one or off any canvas.
std::optional<Vector2> ScreenCenterOf(SceneObject& o);

// For tests: clicks the button (pointer down, up and click on it) only when it is active
// in the hierarchy, enabled and interactable. True when it clicked.
bool ClickButton(Button* button);

// ---- templates ----

namespace detail {
bool HandlerEnabled(const Component* c);
}

template <class H, class F>
bool EventSystem::Execute(SceneObject* target, F&& fn) {
    if (!target || target->IsDestroying()) return false;
    Ref<SceneObject> keep(target);
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get()) && detail::HandlerEnabled(c.get())) handlers.emplace_back(c.get());
    if (handlers.empty()) return false;
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (!c || !keep) continue;
        World::Current().Guard("UI event handler", [&] { fn(*dynamic_cast<H*>(c)); });
    }
    return true;
}

template <class H>
SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->GetParent()) {
        SceneObject* o = t->GetSceneObject();
        for (const auto& c : o->Components())
            if (dynamic_cast<H*>(c.get()) && detail::HandlerEnabled(c.get())) return o;
    }
    return nullptr;
}

template <class H, class F>
Ref<SceneObject> EventSystem::ExecuteHierarchy(SceneObject* start, F&& fn) {
    Ref<SceneObject> target(GetEventHandler<H>(start));
    if (!target) return target;
    Execute<H>(target.Get(), std::forward<F>(fn));
    return target;
}

}  // namespace engine
