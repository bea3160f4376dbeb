/*
 * Checks how a sequence places tweens, pauses and callbacks on one timeline and how it takes over
 * the life of what it holds. The tests build a sequence from tweens on the fixture's floats or on
 * scene objects, step the world in fixed frames and compare the values, or a journal of callbacks
 * with their times. Looping, killing, destroyed targets and misuse are covered in the same way.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding error and land exactly on marks such as
// 0.25 s, which is 8 frames.
constexpr float kDt = 1.f / 32;

class SequenceTest : public testing_support::WorldTest {
protected:
    // Linear makes a value equal to its share of the duration, which the expected numbers rely on.
    // The default is set through a static call, so TearDown puts OutQuad back for the tests that
    // follow.
    void SetUp() override { Tweens::SetDefaultEase(Ease::Linear); }
    void TearDown() override { Tweens::SetDefaultEase(Ease::OutQuad); }
    void Play(float s) { world.StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }
    float Now() const { return static_cast<float>(world.GetTime().unscaledTime); }

    // A float tween that logs its callbacks with the time they fire at.
    Tween Logged(const std::string& name, float& v, float end, float duration) {
        // The lambdas hold v by reference, so the variable must outlive the tween.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .OnStart([this, name] { Note(name + " start"); })
            .OnComplete([this, name] { Note(name + " complete"); });
    }
    // Times are whole milliseconds since the world began, rounded: the first frame at 31.25 ms is
    // noted as 31.
    void Note(const std::string& what) { events.push_back(what + " @" + std::to_string(std::lround(Now() * 1000))); }

    std::vector<std::string> events;
    float a = 0, b = 0, c = 0, d = 0;
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    Tween seq = Tweens::NewSequence();
    // Timeline: a runs 0 to 0.5 and b joins it at 0, the pause lasts until 0.75, where the
    // callback sits, and c runs 0.75 to 1.25. d is inserted at 0.25 and ends at 0.5, inside the
    // existing span, so the total stays 1.25.
    seq.Append(Logged("a", a, 1, 0.5f))
        .Join(Logged("b", b, 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([this] { Note("callback"); })
        .Append(Logged("c", c, 1, 0.5f))
        .Insert(0.25f, Logged("d", d, 1, 0.25f))
        .OnComplete([this] { Note("sequence complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Play(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 1, 1e-4f);
    EXPECT_EQ(c, 0);  // not started: its start value is read when it is reached
    Play(1.25f);
    const std::vector<std::string> expected = {
        "a start @31", "b start @31",  // the first frame: 1/32 s
        "b complete @250", "d start @250", "a complete @500", "d complete @500",  // d starts on reaching 0.25
        "callback @750", "c start @750", "c complete @1250", "sequence complete @1250",
    };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
}

TEST_F(SequenceTest, NestedTweenReadsItsStartWhenReached) {
    Tween seq = Tweens::NewSequence();
    seq.AppendInterval(0.5f).Append(Tweens::To([this] { return a; }, [this](float x) { a = x; }, 10.f, 0.5f));
    Play(0.25f);
    a = 4;  // moved by someone else before the tween's turn
    Play(0.5f);
    // A start value read at creation would have been 0 and given 5 here.
    EXPECT_NEAR(a, 7, 1e-3f);  // from 4 to 10, halfway
}

TEST_F(SequenceTest, StartedSequenceRefusesAppendAndTheTweenPlaysAlone) {
    LogCapture log;
    Tween seq = Tweens::NewSequence();
    seq.Append(Logged("a", a, 1, 1));
    Play(0.25f);
    Tween late = Logged("late", b, 1, 0.5f);
    seq.Append(late);
    EXPECT_EQ(log.Count(LogLevel::Warning, "already started"), 1);
    // The refused tween leaves the sequence's length as it was.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Play(0.5f);
    EXPECT_EQ(b, 1);  // ran at once, on its own
    EXPECT_FALSE(late.IsActive());
}

TEST_F(SequenceTest, UnstartedSequenceBuiltOverAFrameAcceptsAppends) {
    Tween seq = Tweens::NewSequence();
    seq.Append(Logged("a", a, 1, 0.25f));
    seq.Append(Logged("b", b, 1, 0.25f));  // same frame: fine
    Play(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, EndlessBounceLoopReturnsToRestEachPass) {
    Transform* tf = world.CreateObject("chest")->GetTransform();
    Tween seq = Tweens::NewSequence();
    seq.Append(Tweens::PunchScale(tf, Vector3(0.2f), 0.4f, 4, 1)).AppendInterval(1).SetLoops(-1);
    float maxScale = 1;
    // Pass n begins at n * 1.4 s and its punch ends 0.4 s later, so checking at n * 1.4 + 0.9
    // falls in the middle of the pause. A scale that drifted from pass to pass would show up here.
    for (int pass = 0; pass < 3; ++pass) {
        // Into the pass's pause (each pass: 0.4 s of punch, 1 s of rest).
        while (Now() < pass * 1.4f + 0.9f) {
            // Single steps let the peak be sampled in every frame.
            world.Step(kDt);
            maxScale = std::max(maxScale, tf->GetLocalScale().x);
        }
        EXPECT_NEAR(tf->GetLocalScale().x, 1, 1e-4f) << pass;
    }
    EXPECT_GT(maxScale, 1.1f);
    EXPECT_TRUE(seq.IsActive());
    // An endless sequence does not finish by itself.
    seq.Kill();
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        float at;
        float expectedA;
        float expectedB;
    };
    // Two halves: a 0->1 over [0, 0.5], b 0->1 over [0.5, 1]; two loops.
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.5f, 0},
        {LoopType::Restart, 2, 1, 1},
        {LoopType::Yoyo, 1.25f, 1, 0.5f},
        {LoopType::Yoyo, 2, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type));
        // The tweens read their start from these variables, so leftovers of the previous case
        // would shift the results.
        a = b = 0;
        int callbacks = 0;
        Tween seq = Tweens::NewSequence();
        seq.Append(Tweens::To([this] { return a; }, [this](float x) { a = x; }, 1.f, 0.5f))
            .Append(Tweens::To([this] { return b; }, [this](float x) { b = x; }, 1.f, 0.5f))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, k.type);
        Play(k.at);
        EXPECT_NEAR(a, k.expectedA, 1e-3f);
        EXPECT_NEAR(b, k.expectedB, 1e-3f);
        if (k.type == LoopType::Restart && k.at >= 2) {
            EXPECT_EQ(callbacks, 2);
        }
        // The sequence's callback refers to this pass's local counter, so a sequence that is still
        // running must end before the pass does.
        seq.Kill();
    }
}

TEST_F(SequenceTest, KillEndsTheChildrenAndCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        a = b = 0;
        events.clear();
        Tween first = Logged("a", a, 1, 0.5f);
        Tween second = Logged("b", b, 1, 0.5f);
        Tween seq = Tweens::NewSequence();
        seq.Append(first).Append(second);
        Play(0.25f);
        // At 0.25 s the first tween is halfway and the second has not begun. A plain kill leaves
        // them at 0.5 and 0; completing takes both to 1, even the one not reached.
        seq.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        EXPECT_EQ(a, complete ? 1.f : 0.5f);
        EXPECT_EQ(b, complete ? 1.f : 0.f);
        // Playing on shows that the children do not continue as tweens of their own.
        Play(1);
        EXPECT_EQ(b, complete ? 1.f : 0.f);
    }
}

TEST_F(SequenceTest, ChildWhoseTargetIsDestroyedIsSkippedSilently) {
    LogCapture log;
    SceneObject* o = world.CreateObject("o");
    Tween seq = Tweens::NewSequence();
    seq.Append(Tweens::Move(o->GetTransform(), Vector3(1, 0, 0), 0.5f)).Append(Logged("b", b, 1, 0.5f));
    Play(0.25f);
    world.Destroy(o);
    // The lost child does not break the chain: b still gets its turn, and 1.25 s in all is enough
    // for the 1 s timeline.
    Play(1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SequenceTest, SequenceTargetDestroyedKillsItAll) {
    SceneObject* o = world.CreateObject("o");
    // The child does not use the object at all; it ends only because its sequence does.
    Tween child = Logged("a", a, 1, 1);
    Tween seq = Tweens::NewSequence();
    seq.Append(child).SetTarget(Ref<Object>(o));
    Play(0.25f);
    world.Destroy(o);  // gone at the frame's end: one more step at most
    Play(0.25f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_NEAR(a, 0.25f + kDt, 1e-4f);
}

TEST_F(SequenceTest, MisuseIsLoggedNotFatal) {
    LogCapture log;
    Tween plain = Logged("a", a, 1, 1);
    plain.Append(Logged("b", b, 1, 1));
    EXPECT_EQ(log.Count(LogLevel::Error, "not a sequence"), 1);
    Tween seq = Tweens::NewSequence();
    seq.Append(seq);
    Tween other = Tweens::NewSequence();
    Tween shared = Logged("c", c, 1, 1);
    seq.Append(shared);
    other.Append(shared);  // already in a sequence
    // Appending a sequence to itself and reusing a tween that already has a sequence should each
    // warn; the bound allows further warnings.
    EXPECT_GE(log.Count(LogLevel::Warning), 2);
    Play(2);
    // The shared tween still plays to its end in the sequence that took it first.
    EXPECT_EQ(c, 1);
}
