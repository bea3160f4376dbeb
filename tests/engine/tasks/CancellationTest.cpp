/*
 * Checks cancellation of waiting coroutines and the signals that trigger it: explicit sources,
 * linked sources and a scene object's deactivation or destruction. A token reports a request at
 * once, but a coroutine notices it at its next check, so tests on waits step a frame before
 * expecting the end. The probe tells a wait that finished from one whose coroutine was torn down.
 * Later tests join these parts into a wait bound to an owner.
 */
#include "engine/core/Log.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class CancellationTest : public testing_support::WorldTest {};

// The two flags tell the outcomes apart: resumed means the wait returned normally, while gone
// alone means the coroutine was destroyed at its wait.
struct Probe {
    bool resumed = false;
    bool gone = false;
};

// Its destructor runs when the coroutine's locals are destroyed, also when the coroutine never
// gets past its wait. It holds a reference, so the flag must outlive the coroutine.
struct Sentinel {
    explicit Sentinel(bool& f) : flag(f) {}
    ~Sentinel() { flag = true; }
    bool& flag;
};

// The token is taken by value and so lives in the coroutine frame, but the probe is a reference
// that the caller has to keep alive. A minute is far longer than the tests simulate, so only
// cancellation can end this wait.
Task WaitLong(CancellationToken ct, Probe& p) {
    Sentinel s(p.gone);
    co_await Wait::DelayMs(60000, ct);
    p.resumed = true;
}

}  // namespace

TEST_F(CancellationTest, SourceCancelEndsTheWaitAtItsNextCheckSilently) {
    LogCapture log;
    CancellationSource src;
    Probe p;
    Task t = WaitLong(src.Token(), p);
    src.Cancel();
    EXPECT_FALSE(p.gone);  // observed at the next check, not at Cancel
    Frames(1);
    EXPECT_TRUE(p.gone);
    EXPECT_FALSE(p.resumed);
    EXPECT_TRUE(t.IsCanceled());
    // Cancellation is a normal outcome, so nothing at all may be logged, not even a warning.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CancellationTest, TokenCancelledBeforeTheWaitStillEndsOnlyAtTheNextCheck) {
    Probe p;
    // The returned Task is dropped straight away, and the coroutine still lives on until its check
    // in the next frame.
    WaitLong(CancellationToken::Cancelled(), p);
    EXPECT_FALSE(p.gone);
    Frames(1);
    EXPECT_TRUE(p.gone);
    EXPECT_FALSE(p.resumed);
}

TEST_F(CancellationTest, LinkedSourceFiresWithAnyOfItsTokens) {
    for (int which = 0; which < 3; ++which) {
        CancellationSource a, b;
        auto linked = CancellationSource::Linked({a.Token(), b.Token()});
        // A link to a link: a cancel from a or b has to travel through two levels to arrive here.
        auto twice = CancellationSource::Linked({linked.Token()});
        EXPECT_FALSE(twice.IsCancellationRequested());
        if (which == 0) a.Cancel();
        if (which == 1) b.Cancel();
        if (which == 2) linked.Cancel();
        EXPECT_TRUE(linked.IsCancellationRequested());
        EXPECT_TRUE(twice.Token().IsCancellationRequested());
        // Cancelling the linked source does not reach back into its parents.
        if (which == 2) {
            EXPECT_FALSE(a.IsCancellationRequested());
        }
    }
    // A token that never fires adds nothing, while one already cancelled makes the new linked
    // source cancelled from the start.
    EXPECT_FALSE(CancellationSource::Linked({CancellationToken::None()}).IsCancellationRequested());
    EXPECT_TRUE(CancellationSource::Linked({CancellationToken::Cancelled()}).IsCancellationRequested());
}

TEST_F(CancellationTest, LinkedSourcesMayGoBeforeOrAfterWhatTheyWatch) {
    CancellationSource root;
    {
        auto gone = CancellationSource::Linked({root.Token()});
        // These two die before root does, so the later root.Cancel() must not reach for watchers
        // that no longer exist.
        auto alsoGone = CancellationSource::Linked({gone.Token(), root.Token()});
    }
    auto kept = CancellationSource::Linked({root.Token()});
    CancellationToken orphan;
    {
        CancellationSource shortLived;
        // The linked source is a temporary that ends with this statement. Its token must still
        // hear shortLived, and must stay cancelled after shortLived is gone too.
        orphan = CancellationSource::Linked({shortLived.Token()}).Token();
        shortLived.Cancel();
    }
    EXPECT_TRUE(orphan.IsCancellationRequested());
    root.Cancel();
    EXPECT_TRUE(kept.IsCancellationRequested());
    root.Cancel();  // twice is harmless
}

// What each scene object signal answers after each thing that can happen to the object.
TEST_F(CancellationTest, DeactivationAndDestructionSignals) {
    enum class Step { None, Deactivate, DeactivateParent, Reactivate, Destroy, DestroyImmediate, CycleActive };
    struct Case {
        const char* name;
        bool startInactive;
        Step step;
        bool destroyedFires;
        bool deactivatedFires;
    };
    // Destruction counts as deactivation as well, even for an object already inactive. A
    // deactivation token taken while the object is inactive isn't cancelled yet; it waits for the
    // next switch from active to inactive.
    const Case cases[] = {
        {"nothing happens", false, Step::None, false, false},
        {"deactivated", false, Step::Deactivate, false, true},
        {"parent deactivated", false, Step::DeactivateParent, false, true},
        {"destroyed", false, Step::Destroy, true, true},
        {"destroyed at once", false, Step::DestroyImmediate, true, true},
        {"taken while inactive, reactivated", true, Step::Reactivate, false, false},
        {"taken while inactive, reactivated and deactivated", true, Step::CycleActive, false, true},
        {"taken while inactive, destroyed", true, Step::Destroy, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = world.CreateObject("parent");
        SceneObject* o = world.CreateObject("o", parent->GetTransform());
        // This has to come before the tokens are taken, since the cases test what a token makes of
        // an object that is already off.
        if (c.startInactive) o->SetActive(false);
        auto destroyed = CancellationToken::OnDestroyed(o);
        auto deactivated = CancellationToken::OnDeactivated(o);
        switch (c.step) {
            case Step::None: break;
            case Step::Deactivate: o->SetActive(false); break;
            case Step::DeactivateParent: parent->SetActive(false); break;
            case Step::Reactivate: o->SetActive(true); break;
            case Step::CycleActive: o->SetActive(true); o->SetActive(false); break;
            // Destruction is only queued here, so o remains until the next frame. The immediate
            // variant below leaves o dangling, and nothing touches it after the switch.
            case Step::Destroy: world.Destroy(o); break;
            case Step::DestroyImmediate: world.DestroyImmediate(o); break;
        }
        // Destroy() is deferred, but the signal fires as soon as it is queued...
        EXPECT_EQ(destroyed.IsCancellationRequested(), c.destroyedFires);
        EXPECT_EQ(deactivated.IsCancellationRequested(), c.deactivatedFires);
        Frames(1);
        // ...and stays fired once the object is gone.
        EXPECT_EQ(destroyed.IsCancellationRequested(), c.destroyedFires);
        EXPECT_EQ(deactivated.IsCancellationRequested(), c.deactivatedFires);
        // Removes the parent, and with it the child where it still exists, so that cases don't
        // pile up in the world.
        world.DestroyImmediate(parent);
    }
}

TEST_F(CancellationTest, TokenFromAnOwnerQueuedForDestructionIsCancelledAtOnce) {
    SceneObject* o = world.CreateObject("o");
    world.Destroy(o);
    // The object still exists at this point because no frame has run, but being queued is enough
    // to cancel new tokens.
    EXPECT_TRUE(CancellationToken::OnDestroyed(o).IsCancellationRequested());
    EXPECT_TRUE(CancellationToken::OnDeactivated(o).IsCancellationRequested());
    // The cast gives the null a SceneObject type. Having no owner is treated like having one that
    // is already destroyed.
    EXPECT_TRUE(CancellationToken::OnDestroyed(static_cast<SceneObject*>(nullptr)).IsCancellationRequested());
    EXPECT_TRUE(CancellationSource::Linked({CancellationToken::OnDestroyed(o)}).IsCancellationRequested());
}

TEST_F(CancellationTest, ComponentTokensFollowTheirSceneObjectNotTheComponent) {
    SceneObject* o = world.CreateObject("o");
    auto* b = o->AddComponent<Behaviour>();
    auto deactivated = CancellationToken::OnDeactivated(b);
    // The token was made from the component, yet it watches the active state of the object.
    b->SetEnabled(false);  // the component alone switching off is not the object's signal
    EXPECT_FALSE(deactivated.IsCancellationRequested());
    o->SetActive(false);
    EXPECT_TRUE(deactivated.IsCancellationRequested());
}

// The owner-bound timer pattern: one linked source over a handle of its own, the owner's
// destruction and (unless asked for destruction only) its deactivation.
TEST_F(CancellationTest, OwnerBoundWaitEndsByDeactivationOrOnlyByDestruction) {
    for (bool onlyDestroy : {false, true}) {
        SCOPED_TRACE(onlyDestroy ? "only destroy" : "destroy or deactivate");
        SceneObject* o = world.CreateObject("owner");
        CancellationSource own;
        std::vector<CancellationToken> links{own.Token(), CancellationToken::OnDestroyed(o)};
        // This one link decides what the loop compares: without it, switching the owner off leaves
        // the wait running.
        if (!onlyDestroy) links.push_back(CancellationToken::OnDeactivated(o));
        auto src = CancellationSource::Linked(links);
        Probe p;
        WaitLong(src.Token(), p);
        o->SetActive(false);
        Frames(1);
        // One frame after deactivation the wait is gone, unless it is bound to destruction alone.
        EXPECT_EQ(p.gone, !onlyDestroy);
        o->SetActive(true);
        Frames(1);
        EXPECT_EQ(p.gone, !onlyDestroy);  // reactivating does not bring it back
        // Destruction ends the wait that was still running. In the other pass it ended long
        // before, and the probe must simply stay as it was.
        world.Destroy(o);
        Frames(1);
        EXPECT_TRUE(p.gone);
        EXPECT_FALSE(p.resumed);
    }
}
