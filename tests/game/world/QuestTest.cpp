// The quest chain: the root for a new account, goals met by gathering, kills, upgrades and
// custom triggers, the 2 s step with its pay and camera, the review request, and the faults
// mended here (a second step after a scene load, a next quest the chain cannot reach, the
// debug key without a quest, the target registry across scene loads).
#include "tests/game/world/QuestFixture.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/foundation/ResourceManager.h"

using namespace engine;
using namespace quest_test;

namespace {

TEST_F(QuestTest, ANewAccountStartsAtTheForestRootAndThePanelShowsNoneOfTheNeededCount) {
    // Made before Start so that errors logged during start-up count as well.
    LogCapture log;
    Start();
    EXPECT_EQ(Current(), kRoot);
    EXPECT_EQ(Progress(), "0/3");
    EXPECT_FALSE(Checked());
    // No icon in the asset: the transparent sprite.
    EXPECT_EQ(Panel()->questIcon->GetSprite(), ResourceManager::Instance()->GetTrnasparentSprite());
    // The saved quest is read from the cloud text, so pending writes have to go out first.
    Flush();
    EXPECT_NE(CloudText("Quest/Current").find(std::string("\"FOREST\":{\"Value\":\"") + kRoot), std::string::npos)
        << CloudText("Quest/Current");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(QuestTest, WithoutAScreenManagerTheChainWaitsAndTheNextPanelShowsWhatWasSaved) {
    QuestManager* m = QuestManager::Instance();  // a scene without the screen framework
    EXPECT_EQ(m->QuestUI(), nullptr);
    EXPECT_EQ(Current(), "");
    // The canvas appears half a second into the manager's one-second search. The panel is still
    // missing right after that, and the further 0.6 s bring the total to 1.1 s, past the next
    // look.
    Seconds(0.5f);
    MakeCanvas();
    EXPECT_EQ(m->QuestUI(), nullptr) << "looked for once a second";
    Seconds(0.6f);
    ASSERT_NE(m->QuestUI(), nullptr);
    EXPECT_EQ(Current(), kRoot);
    // The panel goes; progress still counts and is saved, and the next panel shows it.
    world.DestroyImmediate(canvas.Get());
    // With no panel to pass through, the goal must be met by the records' event alone.
    Inventory().GetItem(kWood, 3);
    EXPECT_TRUE(Cleared());
    // Told of the load before the canvas exists, the manager finds no screens and falls back on
    // its search. The 1.1 s below are enough for that and short of the 2 s step, so the cleared
    // root is still current.
    m->OnSceneLoaded();
    MakeCanvas();
    Seconds(1.1f);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Current(), kRoot);
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Progress(), "3/3");
}

TEST_F(QuestTest, GatheringTheLastItemShowsTheFullCountAndTwoSecondsLaterTheNextQuestPays) {
    Start();
    Inventory().GetItem(kWood, 2);
    EXPECT_EQ(Progress(), "2/3");
    EXPECT_FALSE(Cleared());
    // Taken before the last item, so the checks below also show that clearing alone pays nothing;
    // the pay comes with the step.
    const int xp = TotalXp();
    Inventory().GetItem(kWood, 1);
    EXPECT_EQ(Progress(), "3/3");
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(Cleared());
    // 1.9 s stops just short of the step, and 0.2 s more reach 2.1 s, just past it.
    Seconds(1.9f);
    EXPECT_EQ(Current(), kRoot);
    EXPECT_EQ(TotalXp(), xp);
    Seconds(0.2f);
    EXPECT_EQ(Current(), kStone);
    EXPECT_FALSE(Cleared());
    EXPECT_EQ(TotalXp(), xp + 10);
    EXPECT_EQ(Progress(), "0/2");
    EXPECT_FALSE(Checked());
}

TEST_F(QuestTest, ThreeQuestsAlreadyMetStepThroughTwoSecondsApartAndTheReviewIsAskedOnce) {
    // Gathered before the chain got there: lifetime totals count.
    Quest().AddGatherItem(kWood, 5);
    Quest().AddGatherItem(kStoneItem, 2);
    Quest().SaveQeustTrigger("Gate");
    const int xp = TotalXp();
    Start();
    EXPECT_EQ(Current(), kRoot);
    EXPECT_TRUE(Cleared());
    struct Step {
        float after;
        const char* quest;
        bool cleared;
        int paid;
    };
    // The paid figures are running totals: the three quests pay 10, 20 and 30, giving 10, 30 and
    // 60. The first wait has 0.05 s to spare, which the later 2 s waits keep, so the checks fall
    // at about 2.05, 4.05 and 6.05 s.
    for (const Step& s : {Step{2.05f, kStone, true, 10}, Step{2.f, kGate, true, 30}, Step{2.f, kSlimes, false, 60}}) {
        Seconds(s.after);
        EXPECT_EQ(Current(), s.quest);
        EXPECT_EQ(Cleared(), s.cleared) << s.quest;
        EXPECT_EQ(TotalXp(), xp + s.paid) << s.quest;
    }
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(Options().GetReview());
    Seconds(4.f);
    EXPECT_EQ(Current(), kSlimes) << "an unmet goal holds the chain";
}

TEST_F(QuestTest, TheReviewIsRequestedTheFirstTimeTheReviewQuestBecomesCurrentOnly) {
    // The manager outlives the first pass, since just the canvas is destroyed, so the second pass
    // goes through the scene-load path of Start.
    for (bool askedBefore : {false, true}) {
        SCOPED_TRACE(askedBefore);
        reviews = 0;
        Options().SetReview(askedBefore);
        QuestManager* m = Start();
        m->SetQuest(kGate);
        // Setting the same quest again and running Init must not ask a second time; the stored
        // review option is what remembers it.
        m->SetQuest(kGate);
        m->Init();
        EXPECT_EQ(reviews, askedBefore ? 0 : 1);
        EXPECT_TRUE(Options().GetReview());
        world.DestroyImmediate(canvas.Get());
    }
}

TEST_F(QuestTest, KillUpgradeAndCustomGoalsClearOnTheirEvents) {
    QuestManager* m = Start();
    m->SetQuest(kSlimes);
    // The other creature must leave the count alone: three kills in all, but 1/2 after the first
    // two and 2/2 after the third.
    Quest().AddKillCount(kSlime + 1);  // another creature
    Quest().AddKillCount(kSlime);
    EXPECT_EQ(Progress(), "1/2");
    Quest().AddKillCount(kSlime);
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(Progress(), "2/2");

    // The flag is taken off by hand because no time passes here and the 2 s step does not run.
    // Left on, it would make the next check for a cleared quest pass without its event.
    Quest().SetQuestClear(false, IslandType::FOREST);
    m->SetQuest(kPickaxe);
    EXPECT_EQ(Progress(), "0/1");
    Player().SavePlayerCurrentEquipment(EquipmentType::PICKAXE, 12);  // tier 2
    EXPECT_TRUE(Cleared());

    Quest().SetQuestClear(false, IslandType::FOREST);
    m->SetQuest(kGate);
    LogCapture log;
    // A tag the gate does not ask for leaves the quest open, although the records still store it.
    MakeTarget("Other", {0, 0, 0})->CustomTrigger();
    EXPECT_FALSE(Cleared());
    MakeTarget("Gate", {0, 0, 0})->CustomTrigger();
    EXPECT_TRUE(Cleared());
    EXPECT_TRUE(log.Contains("custom quest triggered : Gate"));
    EXPECT_TRUE(Quest().GetIsContainQuestTrigger("Gate"));
    EXPECT_TRUE(Quest().GetIsContainQuestTrigger("Other")) << "every reached tag is remembered";
}

TEST_F(QuestTest, TheLastQuestOfTheChainStaysClearedAfterARestartAndPaysNothing) {
    // Saved before Start, so the manager resumes at the last quest instead of giving the root.
    Quest().SetQuest(kPickaxe, IslandType::FOREST);
    QuestManager* m = Start();
    Player().SavePlayerCurrentEquipment(EquipmentType::PICKAXE, 12);
    // Read after the upgrade, so anything the upgrade itself might add stays out of the
    // comparison.
    const int xp = TotalXp();
    Seconds(2.5f);
    EXPECT_EQ(Current(), kPickaxe);
    EXPECT_TRUE(Cleared());
    // A restart: a fresh manager and a fresh scene.
    world.DestroyImmediate(m);
    world.DestroyImmediate(canvas.Get());
    Start();
    EXPECT_TRUE(Checked());
    Seconds(2.5f);
    EXPECT_EQ(Current(), kPickaxe);
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(TotalXp(), xp);
}

TEST_F(QuestTest, ASceneLoadInsideTheTwoSecondsPaysOnceAndSkipsNoQuest) {
    Start();
    const int xp = TotalXp();
    Inventory().GetItem(kWood, 3);
    // 1 s before the load and 1.1 s after it make 2.1 s, so the step must keep its first deadline;
    // a wait begun anew at the load would end at 3 s.
    Seconds(1.f);
    // A revive or a portal: the panel goes with its scene, the next scene's canvas brings one.
    world.DestroyImmediate(canvas.Get());
    MakeCanvas();
    Quests()->OnSceneLoaded();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Checked()) << "the new panel shows the cleared quest";
    Seconds(1.1f);
    EXPECT_EQ(Current(), kStone);
    EXPECT_EQ(TotalXp(), xp + 10);
    // Long enough for a second wait, had the load begun one, to show itself as another pay or a
    // skipped quest.
    Seconds(3.f);
    EXPECT_EQ(Current(), kStone);
    EXPECT_EQ(TotalXp(), xp + 10);
}

TEST_F(QuestTest, ANextQuestOutsideTheFolderPaysNothingAndStopsTheChainWithOneError) {
    // This local hides the fixture's folder path of the same name. It points to the loaded asset
    // itself, not a copy, so the change to its next quest is seen by the manager and is undone at
    // the end.
    QuestScriptable* root = ResourceManager::Instance()->GetQuest(kRoot);
    ASSERT_NE(root, nullptr);
    const Ref<QuestScriptable> kept = root->nextQuest;
    root->nextQuest = Ref<QuestScriptable>(Resources::Load<QuestScriptable>("Lost/Stray"));
    Start();
    const int xp = TotalXp();
    // Begins after Start, so the one error counted belongs to the failed step.
    LogCapture log;
    Inventory().GetItem(kWood, 3);
    Seconds(2.1f);
    EXPECT_EQ(log.Count(LogLevel::Error, "/nextQuest"), 1);
    EXPECT_EQ(Current(), kRoot);
    EXPECT_TRUE(Cleared());
    // Every later start finds it cleared again and still pays nothing.
    world.DestroyImmediate(canvas.Get());
    MakeCanvas();
    Quests()->OnSceneLoaded();
    Seconds(2.1f);
    EXPECT_EQ(TotalXp(), xp);
    EXPECT_EQ(Current(), kRoot);
    root->nextQuest = kept;
}

TEST_F(QuestTest, TheDebugKeyClearsTheCurrentQuestAndWithoutOneOnlyWarns) {
    for (bool withQuest : {false, true}) {
        SCOPED_TRACE(withQuest);
        Quest().SetQuestClear(false, IslandType::FOREST);
        // The second guid belongs to no quest in the folder, which leaves the manager without a
        // current quest though the records name one.
        Quest().SetQuest(withQuest ? kRoot : "0f000000-0000-4000-8000-00000000000f", IslandType::FOREST);
        LogCapture log;
        QuestManager* m = Start();
        EXPECT_EQ(m->currentQuest() != nullptr, withQuest);
        InputFeed().TapKey(KeyCode::Q);
        // The key press is fed in as input, and the frames give the manager's update a chance to
        // read it.
        Frames(3);
        EXPECT_EQ(Cleared(), withQuest);
        EXPECT_EQ(log.Count(LogLevel::Warning, "without a current quest"), withQuest ? 0 : 1);
        // Destroyed so that the next pass makes a manager that looks its quest up afresh.
        world.DestroyImmediate(m);
        world.DestroyImmediate(canvas.Get());
    }
}

TEST_F(QuestTest, TargetsOfEarlierScenesLeaveTheRegistryWhenTheNextOnesRegister) {
    QuestManager* m = Start();
    for (int load = 0; load < 3; ++load) {
        std::vector<SceneObject*> made;
        for (int i = 0; i < 10; ++i) made.push_back(MakeTarget("Tree", {float(i), 0, 0})->GetSceneObject());
        Frames(1);
        // Destroy takes effect later, so a frame runs before the next round registers its targets.
        for (SceneObject* o : made) world.Destroy(o);
        Frames(1);
    }
    // The last round's ten targets are gone but may still be listed until this one registers. If
    // nothing were dropped, the registry would hold 31 entries here, not 1.
    CustomTriggerEventTag* kept = MakeTarget("Tree", {0, 0, 0});
    ASSERT_EQ(m->questTriggerTransformDic().size(), 1u);
    EXPECT_EQ(m->questTriggerTransformDic().begin()->second.eventTag.Get(), kept);
    // Entries are keyed by the target's guid and not by its tag, so many targets can share the tag
    // "Tree".
    EXPECT_EQ(m->questTriggerTransformDic().begin()->first, kept->guid);
}

TEST_F(QuestTest, NavigationFollowsTheNearestActiveTargetOfTheQuestsTags) {
    Start();  // the root: tags "Tree"
    hero->GetTransform()->SetPosition({0, 0, 0});
    MakeTarget("Tree", {10, 0, 0});
    // Expected to win at distance 3. The target at 10 is farther, while the two nearer ones, at 1
    // and 0.5, drop out for being inactive and for carrying another tag.
    CustomTriggerEventTag* near = MakeTarget("Tree", {3, 0, 0});
    MakeTarget("Tree", {1, 0, 0}, false);  // inactive, not an island marker
    MakeTarget("Rock", {0.5f, 0, 0});      // another quest's tag
    Panel()->QuestClick();
    EXPECT_EQ(CameraTarget(), near->GetTransform());
    Seconds(2.6f);
    EXPECT_EQ(CameraTarget(), nullptr) << "2.5 s, then the hero's camera";

    // Cleared: a tap does nothing.
    Inventory().GetItem(kWood, 3);
    Panel()->QuestClick();
    EXPECT_EQ(CameraTarget(), nullptr);
}

TEST_F(QuestTest, AnIslandMarkerShowsTheSwirlUntilItsIslandIsOpen) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        QuestManager* m = Start();
        m->SetQuest(kGate);  // tags "Gate", "Isle"
        // Inactive like the tree passed over in the test above, but the island flag set below
        // makes it count.
        CustomTriggerEventTag* marker = MakeTarget("Isle", {4, 0, 0}, false);
        marker->islandParticle = true;
        marker->islandGuid = "isle-site";
        marker->islandPosition = {30, 2, 5};
        // Opening the island in the records is the one difference between the passes: the camera
        // then follows the marker itself instead of the swirl at the island position.
        if (opened) WorldState().AddIsland("isle-site");
        Panel()->QuestClick();
        Transform* followed = CameraTarget();
        ASSERT_NE(followed, nullptr);
        if (opened) {
            EXPECT_EQ(followed, marker->GetTransform());
        } else {
            EXPECT_EQ(followed->GetSceneObject()->GetName(), "FX_Swirl_03");
            EXPECT_EQ(followed->GetPosition(), Vector3(30, 2, 5));
            // Held by pointer because the swirl is switched off and kept, not destroyed, so it can
            // still be asked after its time is up.
            SceneObject* swirl = followed->GetSceneObject();
            Seconds(3.1f);
            EXPECT_FALSE(swirl->ActiveInHierarchy()) << "back in the pool after 3 s";
        }
        // Lets the navigation camera run out its 2.5 s before the next pass starts with its own
        // marker.
        Seconds(3.f);
        world.DestroyImmediate(marker->GetSceneObject());
        world.DestroyImmediate(canvas.Get());
    }
}

TEST_F(QuestTest, ATapAtTheChainsEndWigglesTheIconAndStillNavigates) {
    QuestManager* m = Start();
    m->SetQuest(kPickaxe);  // no next quest; tag "Anvil"
    CustomTriggerEventTag* anvil = MakeTarget("Anvil", {2, 0, 2});
    Panel()->QuestClick();
    EXPECT_EQ(CameraTarget(), anvil->GetTransform());
    // Caught in the middle of the wiggle, while the icon is still tilted.
    Seconds(0.1f);
    const Vector3 tilt = Panel()->questIcon->GetTransform()->GetLocalEulerAngles();
    EXPECT_GT(tilt.z, 1.f);
    Seconds(1.f);
    const float z = Panel()->questIcon->GetTransform()->GetLocalEulerAngles().z;
    // Euler angles may wrap, so a tiny tilt to the other side reads close to 360. At 359.995 the
    // smaller of z and 360 - z is 0.005, which is under the limit of 0.01.
    EXPECT_LT(std::min(z, 360.f - z), 1e-2f) << "back upright";
}

TEST_F(QuestTest, MovingOnSwingsTheCameraToTheNearestActiveTargetOfTheCompletionTagForFourSeconds) {
    Start();  // the root's completion: "Rock"
    hero->GetTransform()->SetPosition({0, 0, 0});
    MakeTarget("Rock", {8, 0, 0});
    CustomTriggerEventTag* near = MakeTarget("Rock", {2, 0, 0});
    MakeTarget("Rock", {1, 0, 0}, false);
    Inventory().GetItem(kWood, 3);
    // The step comes at 2 s, so the camera has been on for about 0.05 s here. The next check falls
    // at 3.85 s of its 4 s, and the last at 4.15 s, when it must be off.
    Seconds(2.05f);
    EXPECT_EQ(CameraTarget(), near->GetTransform());
    Seconds(3.8f);
    EXPECT_EQ(CameraTarget(), near->GetTransform());
    Seconds(0.3f);
    EXPECT_EQ(CameraTarget(), nullptr);
}

TEST_F(QuestTest, TheContentCheckNamesEveryBadQuestFile) {
    LogCapture log;
    QuestManager::CheckContent("Quest Bad");
    auto file = [](const char* path) { return Resources::DisplayName(path); };
    // The second file with a shared guid is the one blamed for it; the first is named just for a
    // next quest that the guid no longer tells apart.
    EXPECT_EQ(log.Count(LogLevel::Error, file("Quest Bad/B Twin.json") + ": /guid"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, file("Quest Bad/C No Guid.json") + ": /guid"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, file("Quest Bad/B Twin.json") + ": /nextQuest: " + file("Lost/Stray.json")), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, file("Quest Bad/A Fine.json") + ": /nextQuest"), 1) << "its next shares a guid";
    // The four counts above add up to this total, so no other message may appear, the stray next
    // quest included.
    EXPECT_EQ(log.Errors(), 4);
    LogCapture clean;
    QuestManager::CheckContent("Quest");
    EXPECT_EQ(clean.Errors(), 0);
}

TEST_F(QuestTest, TheIntroEndLeavesTheHeadToggleThatReadsOnAndTheButtonStoresItsInverse) {
    Start();
    // Drops the events of the start-up, so the bus shows what the toggle calls send.
    bus.clear();
    UIQuest::OpenHeadQuestToggle();
    EXPECT_TRUE(bus.empty());
    // The toggle reads on with nothing stored before, so the button stores false and announces the
    // change once.
    Panel()->ButtonHeadQuestToggle();
    EXPECT_EQ(bus, records_test::Lines{"ON_CHANGE_HEAD_QUEST_TOGGLE"});
    EXPECT_FALSE(Data<SaveQuestData>()._headQuestToggle);
}

}  // namespace
