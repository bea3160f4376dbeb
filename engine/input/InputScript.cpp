/*
 * Turns a JSON list of steps into a script and plays it by queueing raw input events. Load and
 * FromText both end in Parse, which reads each step through ReadStep and gives up on the whole
 * script at the first malformed one. Advance then drives playback once a frame: WaitOver decides
 * whether the current step may start, Act queues its events and says whether it is done, and
 * NextStep moves on. The per-step state (stepStart, acting, actionFrames) is valid for the current
 * step only, so each move to another step must go through NextStep.
 */
#include "engine/input/InputScript.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/JsonText.h"

namespace engine {

namespace {
using json = nlohmann::json;

// Thrown by the Read helpers and caught in Parse, which logs it. The pointer locates the bad value
// inside the document, such as "/steps/3/drag/from".
struct ParseError {
    std::string pointer;
    std::string what;
};

// The array test and the size test come before the indexing, so the elements are looked at only
// when there are exactly two.
Vector2 ReadPoint(const json& j, const std::string& ptr) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw ParseError{ptr, "expected a point [x, y]"};
    return {j[0].get<float>(), j[1].get<float>()};
}

double ReadNumber(const json& j, const std::string& ptr) {
    if (!j.is_number()) throw ParseError{ptr, "expected a number"};
    return j.get<double>();
}

// Names must match the key table exactly, including case: "Space" is accepted, "space" is an
// unknown key.
KeyCode ReadKey(const json& j, const std::string& ptr) {
    if (!j.is_string()) throw ParseError{ptr, "expected a key name"};
    auto k = KeyCodeFromName(j.get<std::string>());
    if (!k) throw ParseError{ptr, "unknown key \"" + j.get<std::string>() + "\""};
    return *k;
}

// Fills one step from its object, counting the waits and actions found so that a step naming two
// of either is refused rather than the later one silently winning. A step with no action is valid
// and only waits. Fields with other names are ignored.
InputScript::Step ReadStep(const json& j, const std::string& ptr) {
    using S = InputScript::Step;
    if (!j.is_object()) throw ParseError{ptr, "expected an object"};
    S s;
    int waits = 0;
    // The contains test has to come first: on a const json object, operator[] with a missing key
    // is undefined behaviour.
    if (j.contains("at")) { s.wait = S::Wait::At; s.waitValue = ReadNumber(j["at"], ptr + "/at"); ++waits; }
    if (j.contains("after")) { s.wait = S::Wait::After; s.waitValue = ReadNumber(j["after"], ptr + "/after"); ++waits; }
    if (j.contains("frame")) { s.wait = S::Wait::Frame; s.waitValue = ReadNumber(j["frame"], ptr + "/frame"); ++waits; }
    if (j.contains("when_visible")) {
        if (!j["when_visible"].is_string()) throw ParseError{ptr + "/when_visible", "expected an object path"};
        s.wait = S::Wait::WhenVisible;
        s.objectPath = j["when_visible"].get<std::string>();
        ++waits;
    }
    if (waits > 1) throw ParseError{ptr, "a step waits for one thing only (at, after, frame or when_visible)"};
    if (j.contains("timeout")) s.timeout = ReadNumber(j["timeout"], ptr + "/timeout");
    if (j.contains("finger")) s.finger = static_cast<int>(ReadNumber(j["finger"], ptr + "/finger"));

    int actions = 0;
    if (j.contains("tap")) { s.action = S::Action::Tap; s.from = ReadPoint(j["tap"], ptr + "/tap"); ++actions; }
    if (j.contains("key")) { s.action = S::Action::Key; s.key = ReadKey(j["key"], ptr + "/key"); ++actions; }
    if (j.contains("key_down")) { s.action = S::Action::KeyDown; s.key = ReadKey(j["key_down"], ptr + "/key_down"); ++actions; }
    if (j.contains("key_up")) { s.action = S::Action::KeyUp; s.key = ReadKey(j["key_up"], ptr + "/key_up"); ++actions; }
    if (j.contains("touch_down")) { s.action = S::Action::TouchDown; s.from = ReadPoint(j["touch_down"], ptr + "/touch_down"); ++actions; }
    if (j.contains("touch_move")) { s.action = S::Action::TouchMove; s.from = ReadPoint(j["touch_move"], ptr + "/touch_move"); ++actions; }
    // The presence of the field is enough here; its value is not read.
    if (j.contains("touch_up")) { s.action = S::Action::TouchUp; ++actions; }
    if (j.contains("drag")) {
        const json& d = j["drag"];
        std::string p = ptr + "/drag";
        if (!d.is_object() || !d.contains("from") || !d.contains("to")) throw ParseError{p, "expected {\"from\", \"to\", \"seconds\"}"};
        s.action = S::Action::Drag;
        s.from = ReadPoint(d["from"], p + "/from");
        s.to = ReadPoint(d["to"], p + "/to");
        s.seconds = d.contains("seconds") ? ReadNumber(d["seconds"], p + "/seconds") : 0.25;
        ++actions;
    }
    if (j.contains("hold")) {
        const json& d = j["hold"];
        std::string p = ptr + "/hold";
        if (!d.is_object() || !d.contains("at")) throw ParseError{p, "expected {\"at\", \"seconds\"}"};
        s.action = S::Action::Hold;
        // Both ends get the same point because Act lifts a finger at `to` for holds and drags
        // alike.
        s.from = s.to = ReadPoint(d["at"], p + "/at");
        s.seconds = d.contains("seconds") ? ReadNumber(d["seconds"], p + "/seconds") : 0.5;
        ++actions;
    }
    // Unlike touch_up, a false value counts as no action, leaving a step that only waits for the
    // object.
    if (j.contains("tap_object") && j["tap_object"].is_boolean() && j["tap_object"].get<bool>()) {
        if (s.wait != S::Wait::WhenVisible) throw ParseError{ptr + "/tap_object", "needs when_visible naming the object"};
        s.action = S::Action::TapObject;
        ++actions;
    }
    if (actions > 1) throw ParseError{ptr, "a step does one thing only"};
    if (s.seconds < 0) throw ParseError{ptr, "negative duration"};
    return s;
}

// One part of a path: a name, or "Name[n]" for the n-th (from 0) child of that name, since
// pooled slots share one name.
Transform* FindChild(const Transform* parent, std::string_view part) {
    // Stays 0 for a plain name, which therefore means the first child with that name.
    size_t index = 0;
    if (part.size() > 2 && part.back() == ']') {
        const size_t open = part.rfind('[');
        const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
        // The suffix is an index only if there is an opening bracket with nothing but digits after
        // it; otherwise the whole part is taken as the name. "Slot[2]" becomes index 2 and name
        // "Slot".
        if (open != std::string_view::npos && !digits.empty() &&
            digits.find_first_not_of("0123456789") == std::string_view::npos) {
            index = std::stoul(std::string(digits));
            part = part.substr(0, open);
        }
    }
    // The index is counted down only on a name match, since && skips the decrement for other
    // children. With "Slot[2]" the first two matches take it from 2 to 0 and the third is
    // returned.
    for (Transform* c : parent->Children())
        if (c->GetSceneObject()->GetName() == part && index-- == 0) return c;
    return nullptr;
}

// Walks the path one part at a time: "Canvas/Login/GuestButton" finds the root "Canvas", then its
// child "Login", then "GuestButton" below that. The [n] suffix is understood for children only;
// the root name is looked up as written. Null as soon as one part is missing.
SceneObject* FindPath(World& world, const std::string& path) {
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    SceneObject* root = world.Find(rootName, true);
    if (!root) return nullptr;
    Transform* t = root->GetTransform();
    std::string_view rest = slash == std::string::npos ? std::string_view() : std::string_view(path).substr(slash + 1);
    while (t && !rest.empty()) {
        const size_t next = rest.find('/');
        t = FindChild(t, rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return t ? t->GetSceneObject() : nullptr;
}
}  // namespace

std::unique_ptr<InputScript> InputScript::Parse(const json& j, const std::string& origin) {
    // Points at either the document itself or its "steps" member, while `base` keeps error
    // pointers correct for both layouts.
    const json* list = &j;
    std::string base;
    if (j.is_object() && j.contains("steps")) {
        list = &j["steps"];
        base = "/steps";
    }
    if (!list->is_array()) {
        Log::Error("Input script {}: {} expected a list of steps", origin, base.empty() ? "/" : base);
        return nullptr;
    }
    auto script = std::make_unique<InputScript>();
    try {
        for (size_t i = 0; i < list->size(); ++i) script->steps.push_back(ReadStep((*list)[i], base + "/" + std::to_string(i)));
    } catch (const ParseError& e) {
        Log::Error("Input script {}: {}: {}", origin, e.pointer, e.what);
        // Steps already read are dropped with the script, so a caller never gets a partly loaded
        // one.
        return nullptr;
    }
    return script;
}

std::unique_ptr<InputScript> InputScript::FromText(const std::string& text, const std::string& origin) {
    JsonTextError error;
    std::optional<json> j = ParseJsonText(text, error);
    if (!j) {
        Log::Error("Input script {}: {}{}", origin, error.pointer.empty() ? "" : error.pointer + ": ", error.Describe());
        return nullptr;
    }
    return Parse(*j, origin);
}

// The path doubles as the origin, so later parse errors name the file too.
std::unique_ptr<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Input script {}: cannot be read", path);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), path);
}

// The next step's "after" and timeout count from this frame, in which the previous step finished
// or was skipped. Resetting actionFrames matters after a drag, which leaves it at -1: a following
// drag would otherwise lift its finger without ever pressing.
void InputScript::NextStep(World& world) {
    ++current;
    acting = false;
    actionFrames = 0;
    stepStart = world.GetTime().unscaledTime;
}

bool InputScript::WaitOver(const Step& s, World& world) {
    const TimeState& t = world.GetTime();
    switch (s.wait) {
    case Step::Wait::None: return true;
    // The small tolerance keeps rounding in summed frame times from delaying a step by a whole
    // frame.
    case Step::Wait::At: return t.unscaledTime - startTime >= s.waitValue - 1e-6;
    case Step::Wait::After: return t.unscaledTime - stepStart >= s.waitValue - 1e-6;
    // With startFrame one below the first frame, "frame": 1 is the first frame of the replay. If
    // that was frame 41, startFrame is 40 and "frame": 200 passes at frame 240.
    case Step::Wait::Frame: return static_cast<double>(t.frameCount - startFrame) >= s.waitValue;
    case Step::Wait::WhenVisible: {
        // Looked up afresh on each check, so an object created while the script waits is found.
        SceneObject* o = FindPath(world, s.objectPath);
        return o && o->ActiveInHierarchy();
    }
    }
    return true;
}

bool InputScript::Act(const Step& s, World& world, Input& input) {
    using A = Step::Action;
    using K = InputEvent::Kind;
    double now = world.GetTime().unscaledTime;
    // The step's finger goes into the event's id, which is how steps with different "finger"
    // values drive separate touches.
    auto queue = [&](K kind, Vector2 p = {}, KeyCode key = KeyCode::None) { input.Queue({kind, key, s.finger, p}); };
    switch (s.action) {
    case A::None: return true;
    // Press and release are queued together; the input phase holds the release back a frame, so
    // the step can finish at once. Key and TapObject rely on the same rule.
    case A::Tap:
        queue(K::TouchBegin, s.from);
        queue(K::TouchEnd, s.from);
        return true;
    case A::Key:
        queue(K::KeyDown, {}, s.key);
        queue(K::KeyUp, {}, s.key);
        return true;
    case A::KeyDown: queue(K::KeyDown, {}, s.key); return true;
    case A::KeyUp: queue(K::KeyUp, {}, s.key); return true;
    case A::TouchDown: queue(K::TouchBegin, s.from); return true;
    case A::TouchMove: queue(K::TouchMove, s.from); return true;
    case A::TouchUp: queue(K::TouchEnd); return true;
    case A::TapObject: {
        SceneObject* o = FindPath(world, s.objectPath);
        const auto& locate = Input::GetObjectLocator();
        std::optional<Vector2> p;
        // The locator is tested first because calling an empty std::function throws.
        if (o && locate) p = locate(*o);
        if (!p) {
            Log::Error("Input script: \"{}\" has no place on the screen to tap", s.objectPath);
            // Reported as done despite the error, so one missing object does not stall the rest of
            // the script.
            return true;
        }
        queue(K::TouchBegin, *p);
        queue(K::TouchEnd, *p);
        return true;
    }
    case A::Drag:
    // Spans frames, with actionFrames as its state: 0 means not yet pressed, positive means in
    // progress, -1 means a drag has made its last move. A 0.25 s drag at 0.1 s per frame presses,
    // moves to 40% and 80%, reaches the end point at 0.3 s, and lifts a frame later.
    case A::Hold: {
        if (actionFrames == 0) {
            actionStart = now;
            queue(K::TouchBegin, s.from);
            ++actionFrames;
            return false;
        }
        if (actionFrames < 0) {  // the last move was seen; lift the finger
            queue(K::TouchEnd, s.to);
            return true;
        }
        double elapsed = now - actionStart;
        ++actionFrames;
        // Testing for a zero duration here also keeps it out of the division below.
        if (s.seconds <= 0 || elapsed >= s.seconds - 1e-6) {
            if (s.action == A::Drag) {
                queue(K::TouchMove, s.to);
                actionFrames = -1;
                return false;
            }
            // A hold has no last move to show, so it lifts in the frame its time runs out.
            queue(K::TouchEnd, s.to);
            return true;
        }
        if (s.action == A::Drag) {
            float f = static_cast<float>(elapsed / s.seconds);
            queue(K::TouchMove, s.from + (s.to - s.from) * f);
        }
        return false;
    }
    }
    return true;
}

// Plays as many steps as this frame allows and returns at the first that must wait or continue.
// Start times are taken on the first call rather than at load, so time spent before playback does
// not count.
void InputScript::Advance(World& world, Input& input) {
    const TimeState& t = world.GetTime();
    if (!started) {
        started = true;
        // The replay began when the previous frame ended: "at": 0 is this frame.
        startTime = t.unscaledTime - t.unscaledDeltaTime;
        startFrame = t.frameCount - 1;
        stepStart = startTime;
    }
    // Several instant steps may run in one frame; a step that waits or spans frames stops here.
    while (current < steps.size()) {
        const Step& s = steps[current];
        // Once a step is acting its wait is not tested again, so a drag or hold runs to its end
        // even if the object it waited for is hidden meanwhile.
        if (!acting) {
            if (!WaitOver(s, world)) {
                // Only when_visible waits can time out; the other kinds ignore the timeout and
                // simply end when their time or frame comes.
                if (s.wait == Step::Wait::WhenVisible && t.unscaledTime - stepStart > s.timeout) {
                    Log::Error("Input script: \"{}\" did not become visible within {} s; step {} skipped", s.objectPath, s.timeout, current);
                    NextStep(world);
                    continue;
                }
                return;
            }
            acting = true;
        }
        if (!Act(s, world, input)) return;
        NextStep(world);
        // Queued releases land a frame later, so the next step's presses follow them in order.
    }
}

}  // namespace engine
