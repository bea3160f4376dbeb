// The island chain: the set-up order at scene start, closed and opened entries, the opening
// with its pop-in, rise and spawns, the record, the fences and the content check.
#include "WorldTestSupport.h"

#include "engine/nav/NavMeshObstacle.h"
#include "game/world/WorldContentCheck.h"

namespace world_test {
namespace {

using engine::LogCapture;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Island A opens B, B opens C. B carries four scenery pieces and a fence; C a fence.
class IslandTest : public WorldObjectsTest {
protected:
    Ref<IslandInitialize> init;
    Ref<WorldIsland> islandA, islandB;
    Ref<SceneObject> objA, objB, objC;
    Ref<WorldCollector> siteAB, siteBC;
    Ref<ObstacleFence> fenceB, fenceC;
    std::vector<Ref<IslandAppearTag>> piecesB;

    // The object stays unwoken so components, children and references can be wired first. Waking
    // is left to the caller, which does it root by root once the whole scene is connected.
    SceneObject* MakeIsland(const std::string& name, Vector3 at) {
        auto* o = world.CreateObjectUnwoken(name, nullptr);
        o->GetTransform()->SetPosition(at);
        return o;
    }
    // The two ends are given in world positions, set after each point has been parented, so an
    // island standing away from the origin does not shift them. pathRoot is assigned while the
    // fence is still unwoken, so it has its path by the time it wakes.
    ObstacleFence* MakeFence(SceneObject* island, Vector3 from, Vector3 to) {
        auto* o = world.CreateObjectUnwoken("Fence", island->GetTransform());
        auto* fence = o->AddComponent<ObstacleFence>();
        auto* path = world.CreateObjectUnwoken("Root", o->GetTransform());
        for (Vector3 p : {from, to}) world.CreateObjectUnwoken("P", path->GetTransform())->GetTransform()->SetPosition(p);
        fence->pathRoot = Ref<engine::Transform>(path->GetTransform());
        return fence;
    }
    // Builds the chain; `recorded` lists the openings already in the world record.
    void Build(std::vector<std::string> recorded = {}) {
        // Openings must be in the record before the roots wake at the end of Build, because the
        // island set-up decides then which islands stand open. With the default empty list nothing
        // is added, and whatever the save already holds decides.
        for (const auto& guid : recorded) Data<SaveWorldData>()._islandParts.list.BaseAdd(DString(guid));
        auto* initObj = world.CreateObjectUnwoken("Island Initialize", nullptr);
        init = Ref<IslandInitialize>(initObj->AddComponent<IslandInitialize>());
        auto* a = MakeIsland("Island A", {0, 0, 0});
        auto* b = MakeIsland("Island B", {30, 0, 0});
        auto* c = MakeIsland("Island C", {60, 0, 0});
        objA = Ref<SceneObject>(a);
        objB = Ref<SceneObject>(b);
        objC = Ref<SceneObject>(c);
        for (int i = 0; i < 4; ++i) {
            auto* piece = world.CreateObjectUnwoken("Tree " + std::to_string(i), b->GetTransform());
            // A scale other than 1 makes the later checks meaningful: a pop-in that ended at a
            // plain scale of 1 instead of the authored one would miss the expected 1.5.
            piece->GetTransform()->SetLocalScale(Vector3(1.5f));
            piecesB.emplace_back(piece->AddComponent<IslandAppearTag>());
        }
        fenceB = Ref<ObstacleFence>(MakeFence(b, {20, 0, -5}, {20, 0, 5}));
        fenceC = Ref<ObstacleFence>(MakeFence(c, {50, 0, -5}, {50, 0, 5}));
        siteAB = Ref<WorldCollector>(MakeCollectorUnwoken("A-B", a));
        siteBC = Ref<WorldCollector>(MakeCollectorUnwoken("B-C", b));
        auto* wa = a->AddComponent<WorldIsland>();
        WorldIsland::IslandData ab;
        ab.Collector = siteAB;
        // Ten wood is the price of the A-B opening. The opening test counts on this figure: it
        // waits for ten deposits of one before it expects the site to be complete.
        ab.BuildRecipe = {ItemStack{Ref<Item>(Wood()), 10}};
        ab.NextIsland = objB;
        wa->islandDatas.push_back(ab);
        auto* wb = b->AddComponent<WorldIsland>();
        WorldIsland::IslandData bc;
        bc.Collector = siteBC;
        bc.BuildRecipe = {ItemStack{Ref<Item>(Stone()), 10}};
        bc.NextIsland = objC;
        wb->islandDatas.push_back(bc);
        islandA = Ref<WorldIsland>(wa);
        islandB = Ref<WorldIsland>(wb);
        // Waking comes last because the set-up reads the links between islands, sites and fences.
        // A root woken earlier could run its start code with an island entry or a fence path still
        // empty.
        for (SceneObject* root : {initObj, a, b, c}) world.Wake(root);
    }
    WorldCollector* MakeCollectorUnwoken(const std::string& guid, SceneObject* island) {
        WorldCollector* c = MakeCollector(guid, island->GetTransform());
        return c;
    }
    Vector3 Pos(const Ref<SceneObject>& o) { return o->GetTransform()->GetPosition(); }
    // Looks at the first segment only, which is enough for the two-point fences built here, since
    // they have a single side. A fence with no segments, a segment without an obstacle, or one
    // switched off anywhere up its hierarchy counts as not carving.
    bool FenceCarves(const Ref<ObstacleFence>& f) {
        auto* seg = f->fenceObjects.empty() ? nullptr : f->fenceObjects[0].Get();
        auto* obstacle = seg ? seg->GetComponent<engine::NavMeshObstacle>() : nullptr;
        return obstacle && seg->ActiveInHierarchy() && obstacle->IsActiveAndEnabled();
    }
};

TEST_F(IslandTest, AClosedChainHidesEveryIslandBeyondAndArmsOnlyTheNearSite) {
    Build();
    EXPECT_FALSE(objB->ActiveSelf());
    EXPECT_FALSE(objC->ActiveSelf());
    // Closed islands wait three units below the authored height of 0. The opening test later sees
    // B rise back from here to 0.
    EXPECT_FLOAT_EQ(Pos(objB).y, -3.f);
    EXPECT_FLOAT_EQ(Pos(objC).y, -3.f);
    EXPECT_TRUE(siteAB->IsInit());
    EXPECT_TRUE(siteAB->GetSceneObject()->ActiveInHierarchy());
    // The site on B that opens C is armed but hidden.
    EXPECT_TRUE(siteBC->IsInit());
    EXPECT_FALSE(siteBC->GetSceneObject()->ActiveSelf());
    for (auto& p : piecesB) EXPECT_FALSE(p->GetSceneObject()->ActiveSelf());
    // The fences left their hidden islands for one root that stays on, so they keep carving.
    ASSERT_TRUE(init->GetFenceRoot());
    EXPECT_EQ(init->GetFenceRoot()->GetSceneObject()->GetName(), "Obstacle Fence");
    // Had the fence stayed a child of B, hiding B would have switched it off too and its carving
    // would have stopped. The new parent is what keeps the closed island shut off.
    EXPECT_EQ(fenceB->GetTransform()->GetParent(), init->GetFenceRoot());
    EXPECT_TRUE(FenceCarves(fenceB));
    EXPECT_TRUE(FenceCarves(fenceC));
    EXPECT_TRUE(spawned.empty());
}

TEST_F(IslandTest, ARecordedOpeningStandsInPlaceWithItsCreaturesAndTheNextSiteVisible) {
    // Only the first opening is recorded, so the chain stands half open: B is restored while C,
    // which the B-C site opens, must still be hidden behind its fence.
    Build({"A-B"});
    EXPECT_TRUE(objB->ActiveSelf());
    EXPECT_FLOAT_EQ(Pos(objB).x, 30.f);
    EXPECT_FLOAT_EQ(Pos(objB).y, 0.f);
    EXPECT_FALSE(siteAB->GetSceneObject()->ActiveSelf());
    // A site whose opening is already recorded is hidden and left unarmed, so it cannot take
    // deposits for an island that stands open.
    EXPECT_FALSE(siteAB->IsInit());
    EXPECT_FALSE(FenceCarves(fenceB));
    // Comparing the whole list also proves the creatures came once, and that the closed island C
    // spawned nothing.
    EXPECT_EQ(spawned, (Lines{"Island B"}));
    EXPECT_TRUE(siteBC->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(siteBC->IsInit());
    for (auto& p : piecesB) EXPECT_TRUE(p->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(objC->ActiveSelf());
    EXPECT_TRUE(FenceCarves(fenceC));
}

TEST_F(IslandTest, OpeningPopsTheSceneryInRisesForASecondThenOpensThePathAndSpawns) {
    Build();
    // Item 12 is the wood of the A-B recipe. A hundred is far more than the ten needed, so the
    // deposits are not cut short by an empty stock.
    Fill({{12, 100}});
    Enter(siteAB.Get());
    Seconds(1.15f);  // ten deposits of 1, then the tick that finds the line met
    ASSERT_TRUE(siteAB->IsComplete());
    // A complete site does not open its island at once. The island is still hidden 0.9 seconds
    // after the completion was seen and is active 0.1 seconds later, so the delay ends between
    // these two checks.
    Seconds(0.9f);
    EXPECT_FALSE(objB->ActiveSelf());
    Seconds(0.1f);  // completion: the opening starts
    ASSERT_TRUE(objB->ActiveSelf());
    EXPECT_TRUE(WorldState().ContainIsland("A-B"));
    EXPECT_TRUE(piecesB[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(piecesB[1]->GetSceneObject()->ActiveSelf());
    // The scenery comes in one piece after another. At the start of the opening only piece 0 is
    // on; 0.3 seconds later piece 1 has joined it and piece 2 is still waiting.
    Seconds(0.3f);
    EXPECT_TRUE(piecesB[1]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(piecesB[2]->GetSceneObject()->ActiveSelf());
    // While the island is rising its fence must go on carving and no creature may appear, since
    // the ground has not reached its final height yet.
    EXPECT_TRUE(FenceCarves(fenceB));
    EXPECT_TRUE(spawned.empty());
    // At most 1.2 seconds have now passed since the opening began, which covers both the pop-in of
    // the four pieces and the one-second rise. Only then are the fence down, the creatures spawned
    // and the next site shown.
    Seconds(0.8f);
    for (auto& p : piecesB) EXPECT_NEAR(p->GetTransform()->GetLocalScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(Pos(objB).y, 0.f, 1e-3f);
    EXPECT_FALSE(FenceCarves(fenceB));
    EXPECT_EQ(spawned, (Lines{"Island B"}));
    EXPECT_TRUE(siteBC->GetSceneObject()->ActiveSelf());
    // The newly shown site grows in as well, so its scale is checked a quarter of a second after
    // it became active.
    Seconds(0.25f);
    EXPECT_NEAR(siteBC->GetTransform()->GetLocalScale().x, 1.f, 1e-3f);

    // The record has changed in memory already; the flush pushes it out so that the stored text
    // can be compared. List entries are stored under their index, hence the key 0 for the first
    // opening.
    Flush();
    EXPECT_EQ(CloudText("World/IslandParts"), R"({"0":{"Value":"A-B"}})");
    EXPECT_EQ(calls, (Lines{"GameEvent 6 A-B time"}));
}

TEST_F(IslandTest, SceneryOnAnIslandHiddenAtLoadKeepsItsAuthoredScale) {
    // Hidden in the scene file, the pieces have not woken when the set-up hides them.
    auto* hiddenInit = world.CreateObjectUnwoken("Init", nullptr);
    auto* initC = hiddenInit->AddComponent<IslandInitialize>();
    auto* a = MakeIsland("A", {0, 0, 0});
    auto* b = MakeIsland("B", {10, 0, 0});
    // Switching B off before the wake keeps the tag from waking by itself. The set-up then has to
    // capture the authored scale before it hides the piece, or the pop-in would have nothing right
    // to grow back to.
    b->SetActive(false);
    auto* piece = world.CreateObjectUnwoken("Rock", b->GetTransform());
    piece->GetTransform()->SetLocalScale(Vector3(2.f));
    auto* tag = piece->AddComponent<IslandAppearTag>();
    auto* site = MakeCollectorUnwoken("A-hidden", a);
    auto* wa = a->AddComponent<WorldIsland>();
    WorldIsland::IslandData d;
    d.Collector = Ref<WorldCollector>(site);
    d.NextIsland = Ref<SceneObject>(b);
    wa->islandDatas.push_back(d);
    initC->islands = {Ref<WorldIsland>(wa)};
    for (SceneObject* root : {hiddenInit, a, b}) world.Wake(root);
    ASSERT_TRUE(tag->IsCaptured());
    EXPECT_FLOAT_EQ(tag->GetDefaultScale().x, 2.f);
    wa->Open(wa->islandDatas[0]);
    Seconds(1.2f);
    EXPECT_NEAR(piece->GetTransform()->GetLocalScale().x, 2.f, 1e-3f);
}

TEST_F(IslandTest, ARelaunchRestoresTheOpenedIslandWithoutAnimation) {
    Build();
    islandA->Open(islandA->islandDatas[0]);
    // The rise and the pop-in must be over before the relaunch, so that tweens from the first
    // session are not counted in the check at the end.
    Seconds(1.5f);
    Relaunch();
    // The first session's spawn is dropped here, so the list compared below holds only what the
    // restored island spawns.
    spawned.clear();
    for (auto* o : {init->GetSceneObject(), objA.Get(), objB.Get(), objC.Get()}) world.DestroyImmediate(o);
    // Build appends to this list, so the references to the destroyed pieces have to go before the
    // chain is built a second time.
    piecesB.clear();
    // No opening is passed in this time. B can stand open only because the save kept the record
    // made by Open.
    Build();
    EXPECT_TRUE(objB->ActiveSelf());
    EXPECT_FLOAT_EQ(Pos(objB).y, 0.f);
    EXPECT_EQ(spawned, (Lines{"Island B"}));
    EXPECT_FALSE(FenceCarves(fenceB));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(IslandTest, FindIslandAndFindCollectorAnswerByIslandAndGuid) {
    Build();
    ASSERT_NE(islandA->FindIsland(objB.Get()), nullptr);
    EXPECT_EQ(islandA->FindIsland(objB.Get())->Collector, siteAB);
    // An island answers for its own entries only. C is opened by the site on B, so A does not know
    // it, while the set-up object searches across the islands and finds B-C.
    EXPECT_EQ(islandA->FindIsland(objC.Get()), nullptr);
    EXPECT_EQ(islandA->FindCollector("A-B"), siteAB.Get());
    EXPECT_EQ(islandA->FindCollector("B-C"), nullptr);
    EXPECT_EQ(init->FindCollector("B-C"), siteBC.Get());
}

TEST_F(IslandTest, AFenceGetsOneCarvingSegmentPerSideOfItsPath) {
    auto* o = world.CreateObject("Fence");
    auto* fence = o->AddComponent<ObstacleFence>();
    // Root supplies a path with at least two points, which are moved below. The points must be in
    // place before Generate, which derives the segments from them.
    fence->Root();
    ASSERT_TRUE(fence->pathRoot);
    // The raised first point checks that height is ignored: the segment between y 5 and y 0 must
    // still lie at y 0.
    fence->pathRoot->GetChild(0)->SetPosition({0, 5, 0});
    fence->pathRoot->GetChild(1)->SetPosition({0, 0, 4});
    world.CreateObject("P", fence->pathRoot.Get())->GetTransform()->SetPosition({3, 0, 4});
    fence->Generate();
    // Three points give two segments, since the path is not closed back to its start. The first
    // runs from z 0 to z 4, so its centre is at z 2 and its length 4; the second runs along x, so
    // it faces x.
    ASSERT_EQ(fence->fenceObjects.size(), 2u);
    engine::Transform* f0 = fence->fenceObjects[0]->GetTransform();
    EXPECT_EQ(fence->fenceObjects[0]->GetName(), "F0");
    EXPECT_EQ(fence->fenceObjects[1]->GetName(), "F1");
    EXPECT_NEAR(f0->GetPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(f0->GetPosition().z, 2.f, 1e-4f);
    EXPECT_NEAR(f0->GetLocalScale().z, 4.f, 1e-4f);
    EXPECT_NEAR(f0->GetLocalScale().x, 0.1f, 1e-4f);
    EXPECT_NEAR(fence->fenceObjects[1]->GetTransform()->Forward().x, 1.f, 1e-4f);
    auto* obstacle = fence->fenceObjects[0]->GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    // The obstacle is a unit box in length and width, so the segment's scale gives it its real
    // extent: 0.1 thick and as long as the side. Its height of 100 makes it a wall at whatever
    // level the ground is.
    EXPECT_EQ(obstacle->size, Vector3(1, 100, 1));
    EXPECT_TRUE(obstacle->carving);
    EXPECT_FALSE(obstacle->carveOnlyStationary);
}

TEST_F(IslandTest, TheContentCheckNamesNestedIslandsAndBadSites) {
    // The capture has to exist before the roots wake, because the content check reports its errors
    // during the wake.
    LogCapture log;
    auto* initObj = world.CreateObjectUnwoken("Init", nullptr);
    initObj->AddComponent<IslandInitialize>();
    auto* a = MakeIsland("Island A", {0, 0, 0});
    auto* b = MakeIsland("Island B", {10, 0, 0});
    auto* inner = world.CreateObjectUnwoken("Inner", a->GetTransform());
    inner->AddComponent<WorldIsland>();
    // Both sites share one guid on purpose. The error is expected on the later one, under Island
    // B, and names the earlier one under Island A.
    auto* s1 = MakeCollectorUnwoken("same", a);
    MakeCollectorUnwoken("same", b);
    auto* s3 = MakeCollectorUnwoken("", b);
    auto* wa = a->AddComponent<WorldIsland>();
    WorldIsland::IslandData d;
    d.Collector = Ref<WorldCollector>(s1);
    d.NextIsland = Ref<SceneObject>(b);
    d.BuildRecipe = {ItemStack{Ref<Item>(Wood()), 10}, ItemStack{Ref<Item>(Wood()), 5}};
    wa->islandDatas.push_back(d);
    (void)s3;
    for (SceneObject* root : {initObj, a, b}) world.Wake(root);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Island A/Inner: an island lies under another island"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Island B/Site : the build site has no collectGuid"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Island B/Site same: the build site's collectGuid same is also Island A/Site same's"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Island A islandDatas/0: recipe line 1 names item 12 a second time"), 1);
}

TEST_F(IslandTest, ABeaconThatSpawnsAtStartOnAnIslandASiteOpensIsReported) {
    // It would spawn at scene start and again when the island opens.
    WorldContentCheck::startSpawnBeacons = [](SceneObject* root) {
        std::vector<SceneObject*> out;
        root->ForEachInTree([&](SceneObject* o) {
            if (o->GetName() == "Eager Beacon") out.push_back(o);
        });
        return out;
    };
    LogCapture log;
    auto* initObj = world.CreateObjectUnwoken("Init", nullptr);
    initObj->AddComponent<IslandInitialize>();
    auto* a = MakeIsland("Island A", {0, 0, 0});
    auto* b = MakeIsland("Island B", {10, 0, 0});
    world.CreateObjectUnwoken("Eager Beacon", b->GetTransform());
    auto* wa = a->AddComponent<WorldIsland>();
    WorldIsland::IslandData d;
    d.Collector = Ref<WorldCollector>(MakeCollectorUnwoken("a-b", a));
    d.NextIsland = Ref<SceneObject>(b);
    wa->islandDatas.push_back(d);
    for (SceneObject* root : {initObj, a, b}) world.Wake(root);
    // The hook is static and would outlive this test, so it is cleared before any other test wakes
    // a scene.
    WorldContentCheck::startSpawnBeacons = nullptr;
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Island B/Eager Beacon: a beacon that spawns at start stands on an island a build site opens"),
              1);
}

}  // namespace
}  // namespace world_test
