/*
 * Checks the life of a tween: when it starts, updates, loops, pauses, completes and dies, and
 * which callbacks run on the way. Most of it works on one float in the fixture, which FloatTo
 * tweens read and write through closures while the test steps the world in fixed frames. Tween is
 * a handle and not the tween itself, so several tests go on using one after its tween has ended.
 * Loops over cases kill their tween before the next case, because a live one would keep writing to
 * the shared float.
 */
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

class TweenTest : public testing_support::WorldTest {
protected:
    void SetUp() override { Tweens::SetDefaultEase(Ease::Linear); }
    void TearDown() override { Tweens::SetDefaultEase(Ease::OutQuad); }
    // Steps whole 0.02 s frames covering `s` seconds.
    void Play(float s) { world.StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }

    float value = 0;
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenTest, ValueTweensOfEachTypeReachTheirEndThroughTheMiddle) {
    float f = 2;
    int i = 0;
    Vector2 v2(0, 0);
    Vector3 v3(1, 1, 1);
    Color c(0, 0, 0, 0);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 4.f, 1.f);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 10, 1.f);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(2, -2), 1.f);
    Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(3, 5, -1), 1.f);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0.25f, 1), 1.f);
    Play(0.5f);
    EXPECT_NEAR(f, 3, 1e-4f);
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(v2.x, 1, 1e-4f);
    EXPECT_NEAR(v2.y, -1, 1e-4f);
    ExpectNear(v3, Vector3(2, 3, 0));
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Play(0.5f);
    // Exact equality: the last update has to write the end value itself, not an interpolation that
    // stops a rounding error short.
    EXPECT_EQ(f, 4);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vector2(2, -2));
    EXPECT_EQ(v3, Vector3(3, 5, -1));
    EXPECT_EQ(c, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEven) {
    // Quarter-second frames keep the halves exact.
    int i = 0;
    // A quarter of the way to 2 is exactly 0.5, and three quarters is 1.5. Rounding halves up
    // would give 1 on the first frame, and truncating would give 1 on the third; half to even
    // gives 0, 1, 2.
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 2, 1.f);
    world.Step(0.25f);  // 0.5 -> 0
    EXPECT_EQ(i, 0);
    world.Step(0.25f);
    EXPECT_EQ(i, 1);
    world.Step(0.25f);  // 1.5 -> 2
    EXPECT_EQ(i, 2);
}

TEST_F(TweenTest, StartsAtTheFirstUpdateReadingItsStartValueThen) {
    int starts = 0, updates = 0;
    Tween t = FloatTo(10, 1).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; });
    EXPECT_EQ(starts, 0);
    value = 5;  // changed before the tween starts: the tween goes from here
    Frames(1, kDt);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 1);
    // From 5 to 10 in 1 s, one 0.02 s frame gives 5.1. A start value taken at creation would give
    // 0.2 instead.
    EXPECT_NEAR(value, 5 + 5 * kDt, 1e-4f);
    Play(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 26);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, CompletionFiresOnceThenKills) {
    std::vector<std::string> events;
    Tween t = FloatTo(1, 0.1f)
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    Play(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, ZeroDurationEndsAtItsFirstUpdate) {
    bool done = false;
    // OnComplete is attached after the tween is made, so a tween that finished inside the creating
    // call would end before its callback was set.
    FloatTo(3, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1, kDt);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    bool started = false;
    FloatTo(1, 1).SetDelay(0.5f).OnStart([&] { started = true; });
    Play(0.4f);
    EXPECT_FALSE(started);
    EXPECT_EQ(value, 0);
    // 1 s in all, less the 0.5 s delay, leaves half of the tween played.
    Play(0.6f);
    EXPECT_TRUE(started);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        value = 0;
        int completes = 0, kills = 0;
        Tween t = FloatTo(1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Play(0.5f);
        // Kill(false) leaves value at 0.5 and skips OnComplete; Kill(true) jumps to 1 and fires
        // it. OnKill runs once either way.
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(value, complete ? 1.f : 0.5f, 1e-4f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        t.Kill();  // a dead handle is harmless
        Play(1);
        EXPECT_NEAR(value, complete ? 1.f : 0.5f, 1e-4f);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KilledHandleStaysDeadWhenItsSlotIsReused) {
    Tween a = FloatTo(1, 1);
    a.Kill();
    // The new tween may take over the storage that a has just given up, so a handle must tell its
    // own tween from a later one in the same place.
    Tween b = FloatTo(2, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    a.SetLoops(3).OnComplete([] { FAIL(); });  // must not reach b
    Play(1);
    EXPECT_EQ(value, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Tween self;
    int updates = 0;
    self = FloatTo(1, 1).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    Tween follow;
    float other = 0;
    Tween first = FloatTo(1, 0.1f).OnComplete([&] {
        follow = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.1f);
    });
    // Five frames: self dies in its third update and first completes in the fifth, where it makes
    // follow.
    Play(0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(follow.IsActive());
    EXPECT_EQ(other, 0);  // made during the tween phase: starts next frame
    Play(0.1f);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = FloatTo(1, 1);
    Play(0.2f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Play(1);
    // The second spent paused counts for nothing, so the tween goes on from 0.2 and not from where
    // it would have been.
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    t.Play();
    Play(0.3f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

struct TimeCase {
    const char* name;
    float timeScale;
    bool unscaled;
    float expectedAfterOneSecond;
};

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    // Expected is one second of frames times the scale; an unscaled tween ignores the scale, even
    // 0.
    const TimeCase cases[] = {
        {"scaled at 1", 1, false, 1},
        {"scaled at 0.5", 0.5f, false, 0.5f},
        {"scaled at 0", 0, false, 0},
        {"unscaled at 0.5", 0.5f, true, 1},
        {"unscaled at 0", 0, true, 1},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        Time::SetTimeScale(c.timeScale);
        Tween t = FloatTo(1, 1).SetUnscaled(c.unscaled);
        Play(1);
        EXPECT_NEAR(value, c.expectedAfterOneSecond, 1e-4f);
        t.Kill();
    }
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // Seconds played. A loop lasts 1 s, so the whole part is the number of loops done and the rest
    // is how far the current one has come.
    float at;
    float expected;
};

TEST_F(TweenTest, Loops) {
    // Yoyo runs every second loop backwards: 1.3 s is 0.3 into the first way back, so 1 - 0.3 =
    // 0.7, and 11.3 s gives the same. Incremental starts each loop where the last one ended, so
    // 1.5 s gives 1 + 0.5. A negative count never ends.
    const LoopCase cases[] = {
        {"restart, second loop", 2, LoopType::Restart, 1.5f, 0.5f},
        {"restart, end", 2, LoopType::Restart, 3, 1},
        {"yoyo, going back", 2, LoopType::Yoyo, 1.3f, 0.7f},
        {"yoyo, end is the start", 2, LoopType::Yoyo, 3, 0},
        {"yoyo three, end", 3, LoopType::Yoyo, 4, 1},
        {"incremental, second loop", 2, LoopType::Incremental, 1.5f, 1.5f},
        {"incremental, end", 3, LoopType::Incremental, 4, 3},
        {"forever restart", -1, LoopType::Restart, 10.5f, 0.5f},
        {"forever yoyo", -1, LoopType::Yoyo, 11.3f, 0.7f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        int completes = 0;
        Tween t = FloatTo(1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Play(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        // OnComplete belongs to the whole tween, so it fires once after the last loop and not
        // after each.
        const bool running = c.loops < 0 || c.at < c.loops;
        EXPECT_EQ(t.IsActive(), running);
        EXPECT_EQ(completes, running ? 0 : 1);
        t.Kill();
    }
}

TEST_F(TweenTest, TargetDestroyedKillsSilently) {
    LogCapture log;
    SceneObject* o = world.CreateObject("o");
    bool any = false;
    // The callbacks share one flag, so a single check covers them. This tween is tied to the
    // object by SetTarget, the next one by the transform it moves.
    Tween custom = FloatTo(1, 1).SetTarget(Ref<Object>(o)).OnComplete([&] { any = true; }).OnKill([&] { any = true; });
    Tween move = Tweens::Move(o->GetTransform(), Vector3(5, 0, 0), 1).OnKill([&] { any = true; });
    Play(0.2f);
    world.Destroy(o);
    Play(0.2f);
    EXPECT_FALSE(custom.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(any);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TweenTest, KillByTarget) {
    SceneObject* o = world.CreateObject("o");
    SceneObject* other = world.CreateObject("other");
    Tween a = Tweens::Scale(o->GetTransform(), 2, 1);
    Tween b = FloatTo(1, 1).SetTarget(Ref<Object>(o));
    Tween c = Tweens::Scale(other->GetTransform(), 2, 1);
    Tween d = Tweens::Move(o->GetTransform(), Vector3(1), 1);
    // The scene object answers for its own tweens and its transform's.
    EXPECT_EQ(Tweens::Kill(Ref<Object>(o)), 3);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_TRUE(c.IsActive());
    // No frame has run yet, so this completes a tween that has not started, and it still has to
    // reach its end scale.
    EXPECT_EQ(Tweens::Kill(Ref<Object>(other->GetTransform()), true), 1);
    EXPECT_EQ(other->GetTransform()->GetLocalScale(), Vector3(2));
}

TEST_F(TweenTest, DefaultEaseIsSettableAndUsedByTweensThatNameNone) {
    Tweens::SetDefaultEase(Ease::InQuad);
    Tween first = FloatTo(1, 1);
    Play(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    first.Kill();
    value = 0;
    // The default is still InQuad, so 1 - 0.5 * 0.5 = 0.75 shows that a named ease wins over it.
    FloatTo(1, 1).SetEase(Ease::OutQuad);
    Play(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// Needs a World of its own that ends inside the test. The handle and the captured variables are
// declared outside the block, so they outlive the world and can be read afterwards.
TEST(TweenShutdown, WorldShutdownKillsItsTweensSilently) {
    Tween t;
    bool killed = false;
    float v = 0;
    {
        World w;
        t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1).OnKill([&] { killed = true; });
        w.Step(0.1f);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(killed);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    LogCapture log;
    float other = 0;
    // Throws in its first update. Ending the tween there is what keeps the log at one entry over
    // 50 frames.
    Tween bad = FloatTo(1, 1).OnUpdate([] { throw std::runtime_error("bad update"); });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.5f);
    Play(1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad update"), 1);
}

TEST_F(TweenTest, CallbackMaySetItsOwnReplacement) {
    int first = 0, second = 0;
    Tween t = FloatTo(1, 1).SetLoops(3);
    t.OnUpdate([&] {
        ++first;
        // Swaps the callback while it is still running. The new one takes over from the next
        // frame, so five frames give 1 and 4.
        t.OnUpdate([&] { ++second; });
    });
    Play(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}
