// Loading scenes at once and in the background: what is destroyed, what survives, the order
// of the wake pass, the scene-loaded callback and the load hooks.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/SceneManager.h"

namespace content_test {
namespace {

using engine::SceneManager;
using engine::SceneObject;

// Returns a copy, so a caller gets a snapshot that later entries do not change. Code that wants to
// add an entry goes to Recorder::Log() itself.
std::vector<std::string> Log() { return Recorder::Log(); }

// Stands in for the island set-up: hides an object before anything in the scene wakes.
class HideIslandOnBuild : public engine::WorldSystem {
public:
    explicit HideIslandOnBuild(engine::World& w) : WorldSystem(w) {}
    // Runs when the scene's objects exist but none has woken. The search includes inactive
    // objects, because an object that has not woken does not yet count as active in the hierarchy;
    // foundBeforeWake records exactly that state. Switching Island off here keeps its components
    // out of the wake pass.
    void OnSceneBuilt(engine::Scene& scene) override {
        SceneObject* island = world.Find("Island", true);
        foundBeforeWake = island && !island->ActiveInHierarchy();
        if (island) island->SetActive(false);
        sceneName = scene.name;
    }
    bool foundBeforeWake = false;
    std::string sceneName;
};

class SceneManagerTest : public ContentTest {
protected:
    SceneManager& Scenes() { return world.GetSystem<SceneManager>(); }
};

// The listener copies the log before adding its own entry, so the copy shows what had run by then:
// every Awake and OnEnable, and no Start. The Start calls come only with the next frame, in the
// same order as the wake pass.
TEST_F(SceneManagerTest, LoadsAtOnceAndWakesInOrderWithTheCallbackBeforeStart) {
    // Asked for before the load, so the system is already in the world when the scene is built.
    auto& hider = world.GetSystem<HideIslandOnBuild>();
    std::vector<std::string> seenAtCallback;
    Scenes().sceneLoaded.AddListener([&](engine::Scene& s) {
        seenAtCallback = Log();
        Recorder::Log().push_back("loaded:" + s.name);
    });
    // A value other than zero lets the levelLoadTime check below tell a recorded time from a
    // default.
    world.GetTime().time = 4.0;  // as if some game time had passed
    ASSERT_TRUE(Scenes().LoadScene("Sample"));
    EXPECT_EQ(Scenes().GetActiveSceneName(), "Sample");
    EXPECT_TRUE(hider.foundBeforeWake);
    EXPECT_EQ(hider.sceneName, "Sample");
    // Manager hides Late in its Awake; the scene set-up hid Island before anything woke.
    const std::vector<std::string> woken = {"Awake:Manager", "OnEnable:Manager", "Awake:Middle", "OnEnable:Middle",
                                            "Awake:Child", "OnEnable:Child"};
    EXPECT_EQ(seenAtCallback, woken);
    Frames(1);
    std::vector<std::string> all = woken;
    all.push_back("loaded:Sample");
    for (const char* n : {"Start:Manager", "Start:Middle", "Start:Child"}) all.push_back(n);
    EXPECT_EQ(Log(), all);
    EXPECT_DOUBLE_EQ(world.GetTime().levelLoadTime, 4.0);
    ASSERT_NE(world.Find("Late", true), nullptr);
    // Late is in the scene but has no entry in the log: Manager switched it off before its turn to
    // wake came.
    EXPECT_FALSE(world.Find("Late", true)->ActiveSelf());
}

TEST_F(SceneManagerTest, LoadingDestroysAllButTheSurvivors) {
    SceneObject* doomed = world.CreateObject("Doomed");
    SceneObject* keeper = world.CreateObject("Keeper");
    SceneObject* keptChild = world.CreateObject("KeptChild", keeper->GetTransform());
    world.DontDestroyOnLoad(keptChild);  // follows the root
    // The handles are taken before the load, since the plain pointer to Doomed must not be used
    // once the scene has changed.
    engine::Ref<SceneObject> d(doomed), k(keeper), kc(keptChild);
    ASSERT_TRUE(Scenes().LoadScene("Sample"));
    EXPECT_FALSE(d);
    EXPECT_TRUE(k);
    EXPECT_TRUE(kc);
    engine::Ref<SceneObject> manager(world.Find("Manager"));
    ASSERT_TRUE(manager);
    // The second load shows two things: objects that came from a scene file go with their scene,
    // and Keeper survives again without being marked anew.
    ASSERT_TRUE(Scenes().LoadScene("Second"));
    EXPECT_FALSE(manager);
    EXPECT_TRUE(k);
    EXPECT_EQ(Scenes().GetActiveSceneName(), "Second");
    EXPECT_NE(world.Find("SecondRoot"), nullptr);
    // The surviving objects do not keep the earlier scene in the list of loaded ones.
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(Scenes().LoadScene("Sample"));
    engine::Ref<SceneObject> manager(world.Find("Manager"));
    auto op = Scenes().LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    // This must be set before the first frame runs. Activation is allowed by default, and the
    // scene would then change at the end of that frame.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.f);
    // Several frames are run to show that the load stays at 0.9 with the old scene untouched,
    // however long permission is held back.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(op->progress, 0.9f);
        EXPECT_FALSE(op->isDone);
        EXPECT_TRUE(manager);
        EXPECT_EQ(Scenes().GetActiveSceneName(), "Sample");
    }
    int loadedCalls = 0;
    // Added only after the waiting frames; the count of 1 shows that activation calls the
    // listeners once.
    Scenes().sceneLoaded.AddListener([&](engine::Scene&) { ++loadedCalls; });
    op->allowSceneActivation = true;
    // Activation happens at the frame's end: this frame's Update still ran in the old scene.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->succeeded);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_FALSE(manager);
    EXPECT_EQ(Scenes().GetActiveSceneName(), "Second");
}

// The operation keeps its default permission, so one frame is enough. SecondRoot is looked for
// before that frame as well, to show that the call itself builds nothing in the world.
TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartActivatesAtTheFirstFrameEnd) {
    auto op = Scenes().LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(world.Find("SecondRoot"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(world.Find("SecondRoot"), nullptr);
}

// Each of the two calls logs one error, hence 2. The immediate load reports failure with false and
// the background load with a null operation, so callers of LoadSceneAsync must check the pointer
// before using it.
TEST_F(SceneManagerTest, MissingSceneIsOneErrorAndTheCurrentSceneStays) {
    ASSERT_TRUE(Scenes().LoadScene("Sample"));
    engine::LogCapture log;
    EXPECT_FALSE(Scenes().LoadScene("Atlantis"));
    EXPECT_EQ(Scenes().LoadSceneAsync("Atlantis"), nullptr);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(Scenes().GetActiveSceneName(), "Sample");
    EXPECT_NE(world.Find("Manager"), nullptr);
}

TEST_F(SceneManagerTest, LoadHooksRunAroundTheFirstSceneOnly) {
    // Registrations are static and may be left from elsewhere, so the test starts from an empty
    // list.
    engine::LoadHooks::ClearRegistrations();
    std::vector<std::string> calls;
    // The later hook is registered first, so the order found in calls comes from the kind of hook
    // and not from the order of registration.
    engine::LoadHooks::Add(engine::LoadHook::AfterFirstSceneLoaded, [&] {
        calls.push_back("after:" + std::to_string(world.Find("Manager") != nullptr));
    });
    engine::LoadHooks::Add(engine::LoadHook::BeforeFirstScene, [&] {
        calls.push_back("before:" + std::to_string(world.Find("Manager") != nullptr));
    });
    ASSERT_TRUE(Scenes().LoadScene("Sample"));
    ASSERT_TRUE(Scenes().LoadScene("Second"));
    // The hooks hold references to calls and to this test's world, so they must be gone before the
    // test ends.
    engine::LoadHooks::ClearRegistrations();
    // Each entry ends in 0 or 1 for whether Manager existed: not yet before the first scene,
    // present after it. Loading Second adds no entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"before:0", "after:1"}));
}

}  // namespace
}  // namespace content_test
