#pragma once
// Keys, touches and the pointer of one world, refreshed in the input phase of each frame.
// Nothing here talks to a device: a front end, a test (InputFeed) or a replayed input
// script queues raw events, and the input phase turns them into this frame's state.
//
// Events queued between two frames are applied in order at the next input phase. So that
// every press is seen for at least one frame, a release of a key, mouse button or finger
// that went down in the same batch waits for the next frame (with everything queued after
// it); so does the lift of a finger that moved in that batch, so that its last move is seen.
// The first touch (oldest by arrival) drives the pointer: its position is the mouse
// position and it holds mouse button 0.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};       // screen pixels, origin bottom left
    Vector2 deltaPosition{0.f};  // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;  // finger id or mouse button
    Vector2 position{0.f};
};

class InputScript;

class Input final : public WorldSystem {
public:
    explicit Input(World& w);
    ~Input() override;
    // The input of the current world.
    static Input& Get();

    void OnInput() override;

    // ---- keys ----
    bool GetKeyDown(KeyCode k) const;  // went down this frame
    bool GetKey(KeyCode k) const;      // held
    bool GetKeyUp(KeyCode k) const;    // released this frame
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // ---- touches ----
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // In order of arrival; past the end: an error and a default touch.
    Touch GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;
    const std::vector<Touch>& Touches() const { return touches; }

    // ---- pointer ----
    Vector2 MousePosition() const { return pointerPosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The mouse as fed directly (not through a touch), for the event system's mouse pointer.
    Vector2 RawMousePosition() const { return mousePosition; }
    bool RawMouseButton(int button) const;

    // ---- feeding ----
    void Queue(const InputEvent& e) { queue.push_back(e); }
    size_t PendingEvents() const { return queue.size(); }

    // ---- scripted input ----
    // Loads a scripted input file and replays it from the next frame on (replacing any
    // script playing). False, with one error logged, when the file cannot be read.
    bool ReplayFile(const std::string& path);
    void Replay(std::unique_ptr<InputScript> script);
    bool ScriptPlaying() const;

    // Finds the screen point of a named object (a "Root/Child/Button" path) for scripts that
    // tap an object; the UI layer installs one. Empty when the object has no screen place.
    using ObjectLocator = std::function<std::optional<Vector2>(SceneObject& object)>;
    static void SetObjectLocator(ObjectLocator locator);
    static const ObjectLocator& GetObjectLocator();

private:
    bool ApplyEvent(const InputEvent& e);  // false: must wait for the next frame

    static constexpr int kMouseButtons = 3;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    bool held[kKeys] = {};
    bool down[kKeys] = {};
    bool up[kKeys] = {};
    std::vector<KeyCode> downThisBatch;

    std::vector<Touch> touches;
    std::vector<int> begunThisBatch;
    std::vector<int> movedThisBatch;

    Vector2 mousePosition{0.f};
    bool mouseHeld[kMouseButtons] = {};
    bool mouseBegunThisBatch[kMouseButtons] = {};
    Vector2 pointerPosition{0.f};
    bool pointerHeld[kMouseButtons] = {};
    bool pointerDown[kMouseButtons] = {};
    bool pointerUp[kMouseButtons] = {};

    std::vector<InputEvent> queue;
    std::unique_ptr<InputScript> script;
};

// What tests and front ends use to feed a world's input; every call is queued for the
// next frame's input phase.
class InputFeed {
public:
    explicit InputFeed(World& w) : input(w.GetSystem<Input>()) {}
    InputFeed() : InputFeed(World::Current()) {}

    void PressKey(KeyCode k);
    void ReleaseKey(KeyCode k);
    // Down, then up a frame later.
    void TapKey(KeyCode k);

    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void TouchCancel(int fingerId);
    // Finger 0.
    void TouchBegin(Vector2 position) { TouchBegin(0, position); }
    void TouchMove(Vector2 position) { TouchMove(0, position); }
    void TouchEnd() { TouchEnd(0); }
    // Down and, a frame later, up at the same place.
    void Tap(Vector2 position, int fingerId = 0);

    void MouseMove(Vector2 position);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);

    Input& GetInput() { return input; }

private:
    Input& input;
};

}  // namespace engine
