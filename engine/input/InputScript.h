#pragma once
// A scripted input timeline: a JSON list of steps played one after another. Each step may
// wait, then acts. Written to be read and edited by hand:
//
//   [
//     {"at": 1.5, "tap": [540, 960]},                     seconds since the replay began
//     {"after": 0.5, "key": "T"},                          seconds after the previous step
//     {"frame": 200, "key_down": "Space"},                 frames since the replay began
//     {"after": 1, "key_up": "Space"},
//     {"at": 3, "drag": {"from": [100, 300], "to": [400, 300], "seconds": 0.5}},
//     {"touch_down": [200, 200], "finger": 1}, {"after": 0.2, "touch_move": [260, 200], "finger": 1},
//     {"after": 0.2, "touch_up": true, "finger": 1},
//     {"hold": {"at": [540, 400], "seconds": 2}},          press, keep still, release
//     {"when_visible": "Canvas/Login/GuestButton", "tap_object": true, "timeout": 20}
//   ]
//
// A step without a wait runs right after the previous one finished. "when_visible" waits
// until the object at that path ("Root/Child/...", where "Name[2]" is the third child of that
// name) is active in the hierarchy; with
// "tap_object" it then taps the object's screen centre. A wait that outlives its "timeout"
// (seconds, 30 by default) is logged as an error and the step is skipped. A drag and a hold
// finish after their last frame, so the next step waits for them. Times are unscaled. The
// file may also be an object with the list under "steps".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input;
class World;

class InputScript {
public:
    struct Step {
        enum class Wait { None, At, After, Frame, WhenVisible };
        enum class Action { None, Tap, Key, KeyDown, KeyUp, Drag, Hold, TouchDown, TouchMove, TouchUp, TapObject };
        Wait wait = Wait::None;
        double waitValue = 0;  // seconds or frames
        std::string objectPath;
        double timeout = 30;
        Action action = Action::None;
        KeyCode key = KeyCode::None;
        Vector2 from{0.f}, to{0.f};
        double seconds = 0;
        int finger = 0;
    };

    // Parses a script; nullptr with one error (naming `origin` and the JSON pointer) when
    // it is malformed.
    static std::unique_ptr<InputScript> Parse(const nlohmann::json& j, const std::string& origin);
    static std::unique_ptr<InputScript> FromText(const std::string& text, const std::string& origin = "input script");
    static std::unique_ptr<InputScript> Load(const std::string& path);

    const std::vector<Step>& Steps() const { return steps; }
    bool Finished() const { return current >= steps.size(); }

    // Called by the input phase before the queued events are applied.
    void Advance(World& world, Input& input);

private:
    bool WaitOver(const Step& s, World& world);
    // Starts or continues the action; true once it is done.
    bool Act(const Step& s, World& world, Input& input);
    void NextStep(World& world);

    std::vector<Step> steps;
    size_t current = 0;
    bool started = false;
    double startTime = 0;
    int64_t startFrame = 0;
    double stepStart = 0;       // when the current step's wait began
    bool acting = false;        // the current step's wait is over and its action runs
    double actionStart = 0;
    int actionFrames = 0;
};

}  // namespace engine
