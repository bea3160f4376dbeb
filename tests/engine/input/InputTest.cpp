/*
 * Checks what a frame sees of keys, touches and the pointer, first from events fed by hand and
 * then from JSON scripts. Fed events take effect with the next frame, so a test feeds, runs frames
 * and then reads the state. Replayed scripts go through the same Input object and advance with the
 * world's steps, which makes their timing countable in frames. The object locator is static and
 * outlives a test's world, so tests that replace it put the old one back.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::WorldTest {
protected:
    // The world belongs to the base class and is built before these members, so both can be bound
    // to it here.
    Input& input = world.GetSystem<Input>();
    InputFeed feed{world};
};

// GetKeyDown and GetKeyUp mark a change and last one frame, while GetKey reports the state and
// stays true from the press to the release.
TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    feed.PressKey(KeyCode::T);
    Frames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::T));
    EXPECT_TRUE(input.GetKey(KeyCode::T));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::T));
    Frames(1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::T));
    EXPECT_TRUE(input.GetKey(KeyCode::T));
    feed.ReleaseKey(KeyCode::T);
    Frames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::T));
    EXPECT_FALSE(input.GetKey(KeyCode::T));
    Frames(1);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::T));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

// Both events arrive before the same frame. The release is held back until the next one, otherwise
// a quick tap would never be seen as down.
TEST_F(InputTest, PressAndReleaseInOneBatchAreSeenOnTwoFrames) {
    feed.TapKey(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    Frames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    feed.TouchBegin(7, {100, 200});
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    // GetTouch takes a position in the list, not a finger id: finger 7 is at index 0.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    feed.TouchMove(7, {130, 180});
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the last: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -20));
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 180));
    feed.TouchEnd(7);
    Frames(1);
    // An ended touch stays in the list for one frame, so that its end can be read, and is gone in
    // the next.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TouchesKeepOrderOfArrivalAndTheFirstDrivesThePointer) {
    feed.TouchBegin(3, {10, 10});
    Frames(1);
    feed.TouchBegin(1, {50, 60});
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    // The order is that of arrival, not of the ids: finger 3 came first and stays ahead of finger
    // 1. It also holds the pointer and mouse button 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->position, Vector2(50, 60));
    EXPECT_EQ(input.MousePosition(), Vector2(10, 10));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));  // went down a frame earlier
}

TEST_F(InputTest, TapIsDownOneFrameAndUpTheNext) {
    feed.Tap({5, 5});
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// An index past the end is answered with a default touch and one logged error, so callers get a
// value even without any touch.
TEST_F(InputTest, TouchIndexPastTheEndLogsAndGivesADefault) {
    LogCapture log;
    Touch t = input.GetTouch(2);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(InputTest, FedMouseDrivesThePointerWithoutTouches) {
    feed.MouseMove({300, 400});
    feed.MouseDown(1);
    Frames(1);
    EXPECT_EQ(input.MousePosition(), Vector2(300, 400));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    // Buttons are independent: pressing 1 leaves 0 up.
    EXPECT_FALSE(input.GetMouseButton(0));
}

// ---- scripted input ----

struct Sample {
    int64_t frame;
    int touches;
    TouchPhase phase;
    Vector2 position;
    bool keyT;
};

class InputScriptTest : public InputTest {
protected:
    // Samples the first touch, or the given finger.
    std::vector<Sample> Record(const std::string& text, int frames, float dt = 0.1f, int finger = -1) {
        // A failed parse gives null, and the expectation reports it at this point, before the
        // script is replayed.
        auto s = InputScript::FromText(text);
        EXPECT_TRUE(s);
        input.Replay(std::move(s));
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            // Canceled stands for "no touch" in a sample, as it stays when no finger is found.
            // Samples are taken after the step, so index i holds frame i + 1.
            Sample smp{world.GetTime().frameCount, input.TouchCount(), TouchPhase::Canceled, {}, input.GetKeyDown(KeyCode::T)};
            // Finger 0 is a valid id, hence the negative default for "whichever is first". Either
            // way the pointer may be null.
            const Touch* t = finger >= 0 ? input.FindTouch(finger) : (input.TouchCount() ? &input.Touches()[0] : nullptr);
            if (t) {
                smp.phase = t->phase;
                smp.position = t->position;
            }
            out.push_back(smp);
        }
        return out;
    }
};

TEST_F(InputScriptTest, TimelineOfTapKeyAndDragReplaysFrameByFrame) {
    auto r = Record(R"([
        {"at": 0.2, "tap": [540, 960]},
        {"at": 0.5, "key": "T"},
        {"after": 0.1, "drag": {"from": [0, 0], "to": [100, 0], "seconds": 0.2}}
    ])", 12);
    // the replay begins at t=0, so frame n is at n/10 s
    EXPECT_EQ(r[0].touches, 0);
    // Index 1 is frame 2, at 0.2 s, when the tap is due.
    EXPECT_EQ(r[1].touches, 1);
    EXPECT_EQ(r[1].phase, TouchPhase::Began);
    EXPECT_EQ(r[1].position, Vector2(540, 960));
    EXPECT_EQ(r[2].phase, TouchPhase::Ended);
    // Index 4 is frame 5, at 0.5 s. The loop below makes sure that the key goes down in no other
    // frame.
    EXPECT_TRUE(r[4].keyT);
    int keyFrames = 0;
    for (auto& s : r) keyFrames += s.keyT;
    EXPECT_EQ(keyFrames, 1);
    // drag: begins 0.1 s after the key step, moves halfway, reaches its target, then lifts
    EXPECT_EQ(r[5].phase, TouchPhase::Began);
    EXPECT_EQ(r[5].position, Vector2(0, 0));
    EXPECT_EQ(r[6].phase, TouchPhase::Moved);
    // The drag began at 0.6 s and lasts 0.2 s, so at 0.7 s it is halfway from 0 to 100.
    EXPECT_NEAR(r[6].position.x, 50, 1e-3);
    EXPECT_EQ(r[7].phase, TouchPhase::Moved);
    EXPECT_NEAR(r[7].position.x, 100, 1e-3);
    EXPECT_EQ(r[8].phase, TouchPhase::Ended);
    EXPECT_EQ(r[9].touches, 0);
    EXPECT_FALSE(input.ScriptPlaying());
}

TEST_F(InputScriptTest, FrameWaitsHoldsAndRawTouches) {
    const char* script = R"([
        {"frame": 2, "hold": {"at": [10, 20], "seconds": 0.2}},
        {"touch_down": [1, 1], "finger": 4},
        {"after": 0.1, "touch_move": [5, 1], "finger": 4},
        {"touch_up": true, "finger": 4}
    ])";
    // Finger 0 is the one that the hold uses, so its samples aren't mixed up with finger 4, which
    // the script puts down afterwards.
    auto hold = Record(script, 8, 0.1f, 0);
    EXPECT_EQ(hold[0].touches, 0);
    EXPECT_EQ(hold[1].phase, TouchPhase::Began);  // frame 2
    EXPECT_EQ(hold[2].phase, TouchPhase::Stationary);
    EXPECT_EQ(hold[2].position, Vector2(10, 20));
    EXPECT_EQ(hold[3].phase, TouchPhase::Ended);  // 0.2 s after it went down
    EXPECT_EQ(hold[4].touches, 1);                // finger 0 gone, finger 4 on
}

TEST_F(InputScriptTest, RawTouchStepsOneFrameEach) {
    // Following finger 4 by its id gives its own phases. The lift has no wait of its own and still
    // comes a frame after the move.
    auto r = Record(R"([
        {"frame": 2, "touch_down": [1, 1], "finger": 4},
        {"after": 0.1, "touch_move": [5, 1], "finger": 4},
        {"touch_up": true, "finger": 4}
    ])", 6, 0.1f, 4);
    EXPECT_EQ(r[1].phase, TouchPhase::Began);
    EXPECT_EQ(r[2].phase, TouchPhase::Moved);
    EXPECT_EQ(r[2].position, Vector2(5, 1));
    EXPECT_EQ(r[3].phase, TouchPhase::Ended);  // the lift waits for the move to be seen
    EXPECT_EQ(r[4].touches, 0);
}

TEST_F(InputScriptTest, WhenVisibleWaitsForTheObjectThenTheNextStepRuns) {
    SceneObject* root = world.CreateObject("Canvas");
    SceneObject* login = world.CreateObject("Login", root->GetTransform());
    login->SetActive(false);
    auto s = InputScript::FromText(R"([{"when_visible": "Canvas/Login"}, {"key": "T"}])");
    input.Replay(std::move(s));
    Frames(5);
    // Without a timeout in the script the wait is still on after five frames, because the object
    // is inactive.
    EXPECT_TRUE(input.ScriptPlaying());
    login->SetActive(true);
    Frames(1);
    // The wait ends and the key step runs within the same frame.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::T));
}

TEST_F(InputScriptTest, TapObjectUsesTheInstalledLocator) {
    SceneObject* root = world.CreateObject("Canvas");
    world.CreateObject("Button", root->GetTransform());
    auto saved = Input::GetObjectLocator();
    // Turns an object into a screen point, with nullopt for objects that have none.
    Input::SetObjectLocator([](SceneObject& o) -> std::optional<Vector2> {
        if (o.GetName() == "Button") return Vector2(12, 34);
        return std::nullopt;
    });
    input.Replay(InputScript::FromText(R"([{"when_visible": "Canvas/Button", "tap_object": true}])"));
    Frames(1);
    // Restored before the assertion below, because a failing ASSERT leaves the test at once and
    // would skip it.
    Input::SetObjectLocator(saved);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 34));
}

// Pooled slots share a name: "Slot[n]" taps the n-th of them; a plain name is the first.
TEST_F(InputScriptTest, TapObjectPicksTheNthChildOfAName) {
    SceneObject* root = world.CreateObject("Canvas");
    SceneObject* grid = world.CreateObject("Grid", root->GetTransform());
    // Each slot's x position is its index, so the x of the tap tells which slot was picked.
    for (int i = 0; i < 3; ++i) world.CreateObject("Slot", grid->GetTransform())->GetTransform()->SetPosition(Vector3(float(i)));
    auto saved = Input::GetObjectLocator();
    Input::SetObjectLocator([](SceneObject& o) -> std::optional<Vector2> {
        return Vector2(o.GetTransform()->GetPosition().x, 0);
    });
    struct Case {
        const char* path;
        float x;
    };
    for (Case c : {Case{"Canvas/Grid/Slot[2]", 2.f}, Case{"Canvas/Grid/Slot", 0.f}, Case{"Canvas/Grid/Slot[1]", 1.f}}) {
        SCOPED_TRACE(c.path);
        input.Replay(InputScript::FromText(std::string(R"([{"when_visible": ")") + c.path + R"(", "tap_object": true}])"));
        Frames(1);
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).position, Vector2(c.x, 0));
        // Two more frames let the tap end and leave the list, so that the next case again finds
        // exactly one touch.
        Frames(2);
    }
    // Past the last of that name there is nothing to wait for.
    input.Replay(InputScript::FromText(R"([{"when_visible": "Canvas/Grid/Slot[3]", "timeout": 0.1}, {"key": "T"}])"));
    Frames(3);
    EXPECT_TRUE(input.ScriptPlaying());
    Input::SetObjectLocator(saved);
}

TEST_F(InputScriptTest, WaitPastItsTimeoutIsLoggedAndSkipped) {
    LogCapture log;
    input.Replay(InputScript::FromText(R"([{"when_visible": "Nowhere", "timeout": 0.5}, {"key": "T"}])"));
    bool sawT = false;
    for (int i = 0; i < 10; ++i) {
        world.Step(0.1f);
        // The key is down for one frame only, so the frames are combined. At 0.1 s each, ten of
        // them go well past the 0.5 s timeout.
        sawT |= input.GetKeyDown(KeyCode::T);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1);
    EXPECT_TRUE(sawT);
}

// A step with wrong content is named by its path in the document, such as /1/key for the second
// step, and broken JSON by line and column. In the nesting case 512 levels are allowed, so the
// 513th bracket, at column 513, is the one reported.
TEST_F(InputScriptTest, MalformedScriptsNameThePlace) {
    struct Case {
        std::string text;
        const char* needle;
    } cases[] = {
        {R"([{"tap": [1]}])", "/0/tap"},
        {R"([{"at": 1}, {"key": "NoSuchKey"}])", "/1/key"},
        {R"({"steps": [{"drag": {"from": [0, 0]}}]})", "/steps/0/drag"},
        {R"([{"at": 1, "frame": 2}])", "/0"},
        {R"(not json)", "case.json: JSON syntax error at line 1, column 2"},
        {"[\n  {\"tap\": [1, 2]},\n  {\"key\" \"T\"}\n]", "case.json: JSON syntax error at line 3, column 12"},
        {R"([{"at": 1e999}])", "case.json: /0/at: JSON number out of range at line 1, column 9"},
        {std::string(600, '[') + std::string(600, ']'), "JSON nested deeper than 512 levels at line 1, column 513"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(InputScript::FromText(c.text, "case.json"), nullptr) << c.text;
        // A bad script logs its message once and yields no script.
        EXPECT_EQ(log.Count(LogLevel::Error, c.needle), 1) << c.text;
    }
}

TEST_F(InputScriptTest, ReplayFileLoadsAFixtureAndMissingFilesFail) {
    EXPECT_TRUE(input.ReplayFile(std::string(ISLANDS_FIXTURES_DIR) + "/input/tap_and_key.json"));
    bool sawTap = false, sawEscape = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        sawTap |= input.GetMouseButtonDown(0);
        sawEscape |= input.GetKeyDown(KeyCode::Escape);
    }
    EXPECT_TRUE(sawTap);
    EXPECT_TRUE(sawEscape);
    // Starts capturing only now, so the one error counted is that of the missing file.
    LogCapture log;
    EXPECT_FALSE(input.ReplayFile("/no/such/file.json"));
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
