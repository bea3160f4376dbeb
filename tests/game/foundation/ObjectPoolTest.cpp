/*
 * Exercises an object pool that hands out template instances by alias or path and takes them back
 * into idle queues. The fixture registers the component types, points the content root at the
 * fixture folder and wakes a pool with three entries, one of them pre-created in a count of three.
 * Tests take objects with GetPool, return them with AddPool or CleanTempRoot, and read the result
 * from the idle counts and from the objects' own active flags. The last ones cover what outlives a
 * scene change.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {
struct ObjectPoolTest : testing_support::WorldTest {
    ObjectPool* pool = nullptr;
    void SetUp() override {
        RegisterFoundationTypes();
        Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/foundation");
        // The entries must be in place before Wake, because waking already creates the first idle
        // object.
        SceneObject* o = world.CreateObjectUnwoken("Pool", nullptr);
        auto* p = static_cast<ObjectPool*>(o->AddComponent(std::make_unique<ObjectPool>(), 0));
        p->createPools = {{"drop", 3, "DropItemPrefab", "guid-1", ObjectPool::PoolingType::GAMEOBJECT},
                          {"text", 0, "UI/FloatingText", "guid-2", ObjectPool::PoolingType::UI},
                          {"hit", 0, "Particle/Hit", "guid-3", ObjectPool::PoolingType::PARTICLE}};
        world.Wake(o);
        pool = p;
    }
    void TearDown() override { Resources::UnloadAll(); }
};
}  // namespace

TEST_F(ObjectPoolTest, PreCreatesOnePerFrameAndAliasesReturnToTheRealPath) {
    EXPECT_EQ(pool->IdleCount("DropItemPrefab"), 1u);  // the first at once
    // The other two follow on later frames, so the full count of three needs time to pass.
    Frames(3);
    EXPECT_EQ(pool->IdleCount("DropItemPrefab"), 3u);
    SceneObject* o = pool->GetPool("drop");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_EQ(o->GetTransform()->GetParent(), pool->GetPoolTempRoot());
    EXPECT_EQ(o->GetTransform()->GetLocalScale(), Vector3(2.f));
    EXPECT_EQ(pool->IdleCount("DropItemPrefab"), 2u);
    pool->AddPool(o);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("DropItemPrefab"), 3u);
    // Idle objects are counted under the real path, so the alias has no queue of its own even
    // after a return through it.
    EXPECT_EQ(pool->IdleCount("drop"), 0u);
}

TEST_F(ObjectPoolTest, EmptyQueueMakesNewOnesAndReturnedOnesComeBackInOrder) {
    SceneObject* a = pool->GetPool("UI/FloatingText");
    SceneObject* b = pool->GetPool("UI/FloatingText");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The queue is first in, first out: b goes back before a and so is handed out before a.
    pool->AddPool(b);
    pool->AddPool(a);
    EXPECT_EQ(pool->GetPool("UI/FloatingText"), b);
    EXPECT_EQ(pool->GetPool("UI/FloatingText"), a);
}

TEST_F(ObjectPoolTest, ReusedUiLosesCodeHandlersAndReusedParticlesAreAllOn) {
    SceneObject* t = pool->GetPool("UI/FloatingText");
    auto* button = t->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // A listener added by code would otherwise fire again for the next user of the same button.
    button->onClick.AddListener([] {});
    pool->AddPool(t);
    ASSERT_EQ(pool->GetPool("UI/FloatingText"), t);
    EXPECT_EQ(button->onClick.ListenerCount(), 0);

    SceneObject* h = pool->GetPool("Particle/Hit");
    pool->AddPool(h);
    SceneObject* again = pool->GetPool("Particle/Hit");
    ASSERT_EQ(again, h);
    // The true includes inactive children, since a particle system left switched off would be
    // missed without it.
    for (ParticleSystem* ps : h->GetComponentsInChildren<ParticleSystem>(true))
        EXPECT_TRUE(ps->GetSceneObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, DelayedReturnWaitsGameTimeAndSkipsADestroyedObject) {
    SceneObject* a = pool->GetPool("UI/FloatingText");
    SceneObject* b = pool->GetPool("UI/FloatingText");
    pool->AddPool(a, 1.5f);
    pool->AddPool(b, 1.5f);
    // b is destroyed while its return is still waiting. When 1.5 seconds are over only a goes
    // back, which leaves one idle object.
    world.Destroy(b);
    Seconds(1.4f);
    EXPECT_TRUE(a->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("UI/FloatingText"), 1u);
}

TEST_F(ObjectPoolTest, MissingPathAndUntaggedObjects) {
    LogCapture log;
    EXPECT_EQ(pool->GetPool("Nope/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nope/Missing 는 등록되지 않은 풀링 오브젝트입니다."), 1);

    Transform* temp = pool->GetPoolTempRoot();
    std::vector<Ref<SceneObject>> tagged;
    for (int i = 0; i < 3; ++i) tagged.emplace_back(pool->GetPool("UI/FloatingText"));
    // This object sits under the temp root but did not come from the pool, so cleaning destroys
    // it, while the three pooled ones are returned. The Ref reads false once the object is gone.
    Ref<SceneObject> stray(world.CreateObject("stray", temp));
    pool->CleanTempRoot();
    Frames(1);
    EXPECT_FALSE(stray);
    for (auto& t : tagged) EXPECT_FALSE(t->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("UI/FloatingText"), 3u);

    // Idle objects returned again are ignored.
    pool->AddPool(tagged[0].Get());
    EXPECT_EQ(pool->IdleCount("UI/FloatingText"), 3u);
}

TEST_F(ObjectPoolTest, ClearReserveKeepsOneEntryAndReturnsWithTheTempRoot) {
    // The bar hangs under a character and not under the temp root, so cleaning that root would not
    // reach it. The reserve list brings it back, and being listed twice still gives one idle
    // entry.
    SceneObject* bar = pool->GetPool("UI/FloatingText", world.CreateObject("character")->GetTransform());
    pool->AddClearReserve(bar);
    pool->AddClearReserve(bar);
    pool->CleanTempRoot();
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("UI/FloatingText"), 1u);
}

TEST_F(ObjectPoolTest, PoolSurvivesSceneLoadsAndResourceCacheLoadsOnce) {
    EXPECT_TRUE(world.IsDontDestroyOnLoad(pool->GetSceneObject()));
    int before = Resources::FilesRead();
    EXPECT_EQ(ResourceManager::Instance()->GetResource<Template>("Missing/Thing"), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->GetResource<Template>("Missing/Thing"), nullptr);
    // A path that was not found is remembered too: the second lookup must not touch the disk
    // again.
    EXPECT_LE(Resources::FilesRead() - before, 1);
}

// The next scene's pool (a revive, a portal) joins the first: its known paths are not made a
// second time, the ones it adds are pre-created in the first, and it keeps nothing alive.
TEST_F(ObjectPoolTest, ALaterScenesPoolJoinsTheFirstWithThePathsItLacks) {
    // Lets the first pool finish its three objects before the scene goes, so that a count of three
    // at the end proves nothing was made twice.
    Frames(3);
    world.UnloadAllScenes();
    world.SetActiveScene(world.CreateScene("Next"));
    SceneObject* o = world.CreateObjectUnwoken("Pool", nullptr);
    auto* later = static_cast<ObjectPool*>(o->AddComponent(std::make_unique<ObjectPool>(), 0));
    later->createPools = {{"drop", 3, "DropItemPrefab", "guid-1", ObjectPool::PoolingType::GAMEOBJECT},
                          {"ten", 2, "Template10", "guid-4", ObjectPool::PoolingType::GAMEOBJECT}};
    world.Wake(o);
    Frames(3);
    EXPECT_EQ(ObjectPool::Instance(), pool);
    EXPECT_EQ(o->GetComponent<ObjectPool>(), nullptr);
    // The later pool component is removed, but its scene object stays an ordinary one that leaves
    // with its scene.
    EXPECT_FALSE(world.IsDontDestroyOnLoad(o));
    EXPECT_EQ(pool->IdleCount("DropItemPrefab"), 3u);
    EXPECT_EQ(pool->IdleCount("Template10"), 2u);
    SceneObject* ten = pool->GetPool("ten");
    ASSERT_NE(ten, nullptr);
    // The tag holds the real path even when the object was asked for by alias, which is how a
    // return finds the right queue.
    EXPECT_EQ(ten->GetComponent<ObjectPoolTag>()->GetResourcePath(), "Template10");
    EXPECT_EQ(pool->IdleCount("Template10"), 1u);
}
