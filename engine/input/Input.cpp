/*
 * Turns queued key, touch and mouse events into per-frame input state: held, down and up flags,
 * touch phases, and one pointer that merges the first touch with the mouse. InputFeed queues the
 * events; once per frame OnInput clears the last frame's edges, applies events in order through
 * ApplyEvent, then derives the pointer. An event that would hide an earlier one in the same frame
 * stops the drain and waits, with everything behind it, for the next frame. Queries read the
 * result, so it stays the same from one OnInput to the next.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputScript.h"

namespace engine {

namespace {
// Codes at or past Count fall back to slot 0, which keeps every array access in bounds.
size_t KeyIndex(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}
// One locator shared by the Input systems of all worlds. It is an empty std::function until set,
// and calling it then throws, so test it first.
Input::ObjectLocator& Locator() {
    static Input::ObjectLocator locator;
    return locator;
}
}  // namespace

Input::Input(World& w) : WorldSystem(w) {}
Input::~Input() = default;

// Creates the system on the current world if this is the first request for it.
Input& Input::Get() { return World::Current().GetSystem<Input>(); }

void Input::SetObjectLocator(ObjectLocator locator) { Locator() = std::move(locator); }
const Input::ObjectLocator& Input::GetObjectLocator() { return Locator(); }

bool Input::GetKeyDown(KeyCode k) const { return k != KeyCode::None && down[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) const { return k != KeyCode::None && held[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) const { return k != KeyCode::None && up[KeyIndex(k)]; }
bool Input::AnyKey() const { return std::any_of(std::begin(held), std::end(held), [](bool b) { return b; }); }
bool Input::AnyKeyDown() const { return std::any_of(std::begin(down), std::end(down), [](bool b) { return b; }); }

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        Log::Error("Input.GetTouch: index {} out of range ({} touches)", index, TouchCount());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

// The pointer refers into the touches vector, so it must not be kept past the next OnInput, which
// may erase or append touches.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtons && pointerHeld[b]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && pointerDown[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && pointerUp[b]; }
// Mouse state alone; GetMouseButton(0) is also true while the first touch is down.
bool Input::RawMouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouseHeld[b]; }

// On a failed load, a script already playing stays in place.
bool Input::ReplayFile(const std::string& path) {
    auto s = InputScript::Load(path);
    if (!s) return false;
    Log::Info("Input: replaying {} ({} steps)", path, s->Steps().size());
    Replay(std::move(s));
    return true;
}

void Input::Replay(std::unique_ptr<InputScript> s) { script = std::move(s); }
bool Input::ScriptPlaying() const { return script && !script->Finished(); }

// Returns true when the event is used up, which includes ignored ones, and false when it must be
// retried next frame. Refused events must leave the state untouched, since they are applied again.
bool Input::ApplyEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    auto begun = [&](int id) { return std::find(begunThisBatch.begin(), begunThisBatch.end(), id) != begunThisBatch.end(); };
    switch (e.kind) {
    case K::KeyDown: {
        if (e.key == KeyCode::None) return true;
        size_t i = KeyIndex(e.key);
        if (up[i]) return false;  // released this frame: the new press is next frame's
        // A repeated press of a held key raises no second down edge.
        if (!held[i]) {
            held[i] = true;
            down[i] = true;
            downThisBatch.push_back(e.key);
        }
        return true;
    }
    case K::KeyUp: {
        size_t i = KeyIndex(e.key);
        if (!held[i]) return true;
        // Pressed in this same batch: the release waits, so that the key reads as held for at
        // least one frame.
        if (std::find(downThisBatch.begin(), downThisBatch.end(), e.key) != downThisBatch.end()) return false;
        held[i] = false;
        up[i] = true;
        return true;
    }
    case K::TouchBegin: {
        if (Touch* t = const_cast<Touch*>(FindTouch(e.id))) {
            // The ended touch stays listed until the next OnInput, so a new touch with the same id
            // waits until it has gone.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            Log::Warning("Input: finger {} began again without ending; treated as a move", e.id);
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        Touch t;
        t.fingerId = e.id;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        touches.push_back(t);
        begunThisBatch.push_back(e.id);
        return true;
    }
    case K::TouchMove: {
        Touch* t = const_cast<Touch*>(FindTouch(e.id));
        if (!t) return true;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        // Moves within a frame add up: from x = 10, moves to 14 and 20 give a delta of 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that begins and moves in one frame still reports Began, so its start is not
        // lost.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        movedThisBatch.push_back(e.id);
        return true;
    }
    case K::TouchEnd:
    case K::TouchCancel: {
        Touch* t = const_cast<Touch*>(FindTouch(e.id));
        if (!t) return true;
        // A touch has one phase per frame; ending it now would overwrite Began, and the next check
        // protects Moved likewise.
        if (begun(e.id)) return false;
        if (std::find(movedThisBatch.begin(), movedThisBatch.end(), e.id) != movedThisBatch.end()) return false;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    case K::MouseMove:
        mousePosition = e.position;
        return true;
    case K::MouseDown:
        if (e.id < 0 || e.id >= kMouseButtons) return true;
        if (!mouseHeld[e.id]) {
            mouseHeld[e.id] = true;
            mouseBegunThisBatch[e.id] = true;
        }
        return true;
    case K::MouseUp:
        if (e.id < 0 || e.id >= kMouseButtons) return true;
        // Edges come from comparing whole frames, so a press and release in one batch would leave
        // no trace.
        if (mouseBegunThisBatch[e.id]) return false;
        mouseHeld[e.id] = false;
        return true;
    }
    return true;
}

void Input::OnInput() {
    if (script && !script->Finished()) {
        // Runs before the queue is drained, so events the script queues now can apply this frame.
        // If it throws, the exception is logged and the frame's input still proceeds.
        world.Guard("input script", [&] { script->Advance(world, *this); });
    }

    // Must be copied before pointerHeld is overwritten below; the pointer's edges are the
    // difference between the two.
    bool wasHeld[kMouseButtons];
    std::copy(std::begin(pointerHeld), std::end(pointerHeld), wasHeld);

    std::fill(std::begin(down), std::end(down), false);
    std::fill(std::begin(up), std::end(up), false);
    downThisBatch.clear();
    begunThisBatch.clear();
    movedThisBatch.clear();
    std::fill(std::begin(mouseBegunThisBatch), std::end(mouseBegunThisBatch), false);
    // Touches that ended last frame were visible for that whole frame and go now, before new
    // events can reuse their ids.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.f);
    }

    size_t applied = 0;
    // Stops at the first refused event instead of skipping it, which keeps the order of events
    // across frames.
    for (; applied < queue.size(); ++applied)
        if (!ApplyEvent(queue[applied])) break;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));

    if (!touches.empty()) {
        const Touch& first = touches.front();
        pointerPosition = first.position;
        bool touchHeld = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
        pointerHeld[0] = touchHeld || mouseHeld[0];
    } else {
        // With no button held and the mouse at exactly (0, 0), the pointer stays where it was, for
        // example at the last touch.
        if (std::any_of(std::begin(mouseHeld), std::end(mouseHeld), [](bool b) { return b; }) || mousePosition != Vector2(0.f))
            pointerPosition = mousePosition;
        pointerHeld[0] = mouseHeld[0];
    }
    for (int b = 1; b < kMouseButtons; ++b) pointerHeld[b] = mouseHeld[b];
    for (int b = 0; b < kMouseButtons; ++b) {
        pointerDown[b] = pointerHeld[b] && !wasHeld[b];
        pointerUp[b] = !pointerHeld[b] && wasHeld[b];
    }
    // A mouse button 0 press fed as the key code too, so key-style checks see it.
    size_t m0 = KeyIndex(KeyCode::Mouse0);
    // The down and up flags were cleared above, so only an edge needs setting. As button 0 follows
    // the first touch too, a finger also counts for AnyKey.
    if (pointerDown[0]) down[m0] = true;
    if (pointerUp[0]) up[m0] = true;
    held[m0] = pointerHeld[0];
}

// ---- feed ----

void InputFeed::PressKey(KeyCode k) { input.Queue({InputEvent::Kind::KeyDown, k, 0, {}}); }
void InputFeed::ReleaseKey(KeyCode k) { input.Queue({InputEvent::Kind::KeyUp, k, 0, {}}); }
// Takes two frames: the press applies in one, the release is refused there and applies in the
// next.
void InputFeed::TapKey(KeyCode k) {
    PressKey(k);
    ReleaseKey(k);
}
void InputFeed::TouchBegin(int id, Vector2 p) { input.Queue({InputEvent::Kind::TouchBegin, KeyCode::None, id, p}); }
void InputFeed::TouchMove(int id, Vector2 p) { input.Queue({InputEvent::Kind::TouchMove, KeyCode::None, id, p}); }
void InputFeed::TouchEnd(int id) { input.Queue({InputEvent::Kind::TouchEnd, KeyCode::None, id, {}}); }
void InputFeed::TouchCancel(int id) { input.Queue({InputEvent::Kind::TouchCancel, KeyCode::None, id, {}}); }
// Queued together, yet seen as Began in one frame and Ended in the next, as ApplyEvent holds the
// end back.
void InputFeed::Tap(Vector2 p, int id) {
    TouchBegin(id, p);
    TouchEnd(id);
}
void InputFeed::MouseMove(Vector2 p) { input.Queue({InputEvent::Kind::MouseMove, KeyCode::None, 0, p}); }
void InputFeed::MouseDown(int b) { input.Queue({InputEvent::Kind::MouseDown, KeyCode::None, b, {}}); }
void InputFeed::MouseUp(int b) { input.Queue({InputEvent::Kind::MouseUp, KeyCode::None, b, {}}); }

}  // namespace engine
