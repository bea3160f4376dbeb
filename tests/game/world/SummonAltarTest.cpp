// The summon altar of the shipped "Game": the hero's step into it summons its creature under the
// summon camera and records it alive; the kill records it killed and pays the reward at once;
// a reload brings a living creature back or keeps a killed altar spent; an altar never
// respawns its creature nor spawns one at start.
#include "tests/game/characters/CharactersFixture.h"

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "game/foundation/CameraManager.h"
#include "game/records/SaveWorldData.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldSummon.h"

using namespace engine;

namespace {

constexpr int kStone = 2;
constexpr float kSummonWait = 2.5f + 0.5f;  // the shipped summoning clip + the pad

struct AltarTest : characters_test::CharactersTest {
    void SetUp() override {
        CharactersTest::SetUp();
        InstallWorldLinks();
        LoadGame();
    }
    void TearDown() override {
        WorldSeams::Reset();
        CharactersTest::TearDown();
    }
    WorldSummon* Altar() {
        for (WorldSummon* a : world.FindObjectsOfType<WorldSummon>())
            if (a->GetSceneObject()->GetName() == "Summon Altar") return a;
        return nullptr;
    }
    SaveWorldData::Controller& WorldRecord() { return *SaveManager::Instance()->WorldController(); }
    void HeroTo(const Vector3& at) {
        PlayerManager::Instance()->Movement()->Warp(at);
        Frames(5);
    }
    // Living creatures raised from the altar's stat asset.
    int Living(const WorldSummon* altar) {
        int n = 0;
        for (NPC* npc : world.FindObjectsOfType<NPC>())
            if (npc->stat.Get() == altar->npc.Get() && !npc->isDie) ++n;
        return n;
    }
    std::string Clip(const WorldSummon* altar) { return std::string(altar->summonAnimator->GetCurrentStateName()); }
    int CameraType() { return CameraManager::Instance()->GetCurrentType(); }
    // Summons the shipped altar and waits for its creature, the hero sent back to the start.
    NPC* SummonShipped(WorldSummon* altar) {
        HeroTo(altar->GetTransform()->GetPosition());
        EXPECT_TRUE(altar->IsTriggered());
        HeroTo({20.5f, 0, -20.8f});
        Seconds(kSummonWait);
        return altar->GetSpawnedNPC();
    }
};

}  // namespace

TEST_F(AltarTest, TheStepInSummonsUnderTheCameraAndTheKillRecordsAndPaysAtOnce) {
    WorldSummon* altar = Altar();
    ASSERT_NE(altar, nullptr);
    const std::string guid = altar->guid;
    EXPECT_FALSE(WorldRecord().ContainSummon(guid));
    EXPECT_EQ(Clip(altar), "Altar Idle");
    EXPECT_EQ(Living(altar), 0);

    HeroTo(altar->GetTransform()->GetPosition());
    EXPECT_TRUE(altar->IsTriggered());
    EXPECT_TRUE(WorldRecord().IsSummonAlive(guid)) << "recorded at the summoning";
    EXPECT_EQ(Clip(altar), "Altar Summon");
    EXPECT_EQ(CameraType(), -1) << "the summon camera";
    HeroTo({20.5f, 0, -20.8f});
    Seconds(kSummonWait - 0.3f);
    EXPECT_EQ(Living(altar), 0) << "not before the clip and the pad";
    Seconds(0.4f);
    NPC* creature = altar->GetSpawnedNPC();
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(Living(altar), 1);
    EXPECT_LT(math::Distance(creature->GetTransform()->GetPosition(), altar->summonPosition->GetPosition()), 0.5f);
    EXPECT_EQ(Clip(altar), "Altar Alive");
    EXPECT_TRUE(altar->summonEffect->ActiveSelf());
    EXPECT_EQ(CameraType(), 0) << "back on the hero";

    const int stone = Inventory().GetItemCount(kStone);
    creature->TakeDamage(100000, nullptr, nullptr);
    EXPECT_TRUE(WorldRecord().ContainSummon(guid));
    EXPECT_FALSE(WorldRecord().IsSummonAlive(guid));
    EXPECT_EQ(Inventory().GetItemCount(kStone), stone + altar->rewardItem.Count) << "paid with the kill's record";

    Seconds(1.5f + 3.f + 1.2f);
    EXPECT_FALSE(altar->rewardObject->ActiveSelf()) << "the reward model flew to the hero";
    EXPECT_EQ(Inventory().GetItemCount(kStone), stone + altar->rewardItem.Count) << "the flight pays nothing more";
    Seconds(10.f);
    EXPECT_EQ(Living(altar), 0) << "no respawn";

    HeroTo(altar->GetTransform()->GetPosition());
    Seconds(kSummonWait);
    EXPECT_EQ(Living(altar), 0) << "a spent altar does nothing";
    EXPECT_FALSE(WorldRecord().IsSummonAlive(guid));
}

TEST_F(AltarTest, AReloadBringsTheLivingCreatureBackAndKeepsAKilledAltarSpent) {
    WorldSummon* altar = Altar();
    ASSERT_NE(SummonShipped(altar), nullptr);
    const std::string guid = altar->guid;

    ReloadGame();
    altar = Altar();
    ASSERT_NE(altar, nullptr);
    EXPECT_TRUE(altar->IsTriggered());
    NPC* creature = altar->GetSpawnedNPC();
    ASSERT_NE(creature, nullptr) << "back at once, without a new summoning";
    EXPECT_EQ(Living(altar), 1);
    EXPECT_EQ(Clip(altar), "Altar Alive");
    EXPECT_EQ(CameraType(), 0);

    const int stone = Inventory().GetItemCount(kStone);
    creature->TakeDamage(100000, nullptr, nullptr);
    EXPECT_EQ(Inventory().GetItemCount(kStone), stone + altar->rewardItem.Count) << "a restored creature pays too";
    // A reload at once, inside the flight that used to carry the reward.
    ReloadGame();
    altar = Altar();
    EXPECT_EQ(Inventory().GetItemCount(kStone), stone + altar->rewardItem.Count);
    EXPECT_EQ(Clip(altar), "Altar Kill");
    EXPECT_FALSE(altar->rewardObject->ActiveSelf());
    EXPECT_EQ(Living(altar), 0);
    HeroTo(altar->GetTransform()->GetPosition());
    Seconds(kSummonWait);
    EXPECT_EQ(Living(altar), 0);
    EXPECT_FALSE(WorldRecord().IsSummonAlive(guid));
}

TEST_F(AltarTest, AnAltarNeitherSpawnsAtStartNorRespawnsWhateverItsContentSays) {
    SceneObject* o = world.CreateObjectUnwoken("Farm Altar", nullptr);
    o->GetTransform()->SetPosition({0, 0, -10});
    auto* altar = o->AddComponent<WorldSummon>();
    altar->guid = "farm-altar";
    altar->npc = Resources::Load<NPCScriptableObject>("NPC/Altar Wolf");
    altar->body = Resources::Load<Template>("World/Summon Altar");
    altar->rewardItem = ItemStack{Ref<Item>(Resources::Load<Item>("Item/Stone")), 4};
    altar->startSpawn = true;
    altar->respawnable = true;
    altar->respawnTime = 1.f;
    world.Wake(o);
    Frames(3);
    EXPECT_EQ(Living(altar), 0) << "no start spawn";

    altar->Summon();
    Seconds(kSummonWait + 0.1f);
    NPC* creature = altar->GetSpawnedNPC();
    ASSERT_NE(creature, nullptr);
    const int stone = Inventory().GetItemCount(kStone);
    creature->TakeDamage(100000, nullptr, nullptr);
    creature->TakeDamage(100000, nullptr, nullptr);
    Seconds(5.f);
    EXPECT_EQ(Living(altar), 0) << "no respawn";
    EXPECT_EQ(Inventory().GetItemCount(kStone), stone + 4) << "paid once";
}

// The altar's own trigger is what the hero steps into: its corner, farther from the altar than
// any reach a distance test would give, summons too, right after a warp out of another
// trigger (the locked cave portal's).
TEST_F(AltarTest, TheEnterTriggerSummonsAtItsCornerAfterAWarpOutOfAnotherTrigger) {
    WorldSummon* altar = Altar();
    ASSERT_NE(altar, nullptr);
    ASSERT_NE(altar->enterTrigger.Get(), nullptr) << "the shipped altar has its trigger";
    HeroTo({-12, 0, -40});
    const Vector3 corner = altar->GetTransform()->GetPosition() + Vector3(1.8f, 0, 1.8f);
    ASSERT_GT(math::Distance(corner, altar->GetTransform()->GetPosition()), 2.5f);
    HeroTo(corner);
    EXPECT_TRUE(altar->IsTriggered());
    EXPECT_TRUE(WorldRecord().IsSummonAlive(altar->guid));
}

// Shift+B is the altar's key and plays only its summoning clip; plain B stays the skins' key.
TEST_F(AltarTest, ShiftBPlaysTheSummoningClipAndPlainBIsLeftToTheSkins) {
    WorldSummon* altar = Altar();
    ASSERT_NE(altar, nullptr);
    const std::string skin = Record().GetPlayerCurrentSkin();

    InputFeed feed(world);
    feed.PressKey(KeyCode::LeftShift);
    feed.TapKey(KeyCode::B);
    Frames(3);
    feed.ReleaseKey(KeyCode::LeftShift);
    Frames(2);
    EXPECT_EQ(Clip(altar), "Altar Summon");
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), skin) << "no skin put on";
    EXPECT_FALSE(altar->IsTriggered()) << "a clip, nothing else";
    EXPECT_FALSE(WorldRecord().ContainSummon(altar->guid));
    Seconds(kSummonWait);
    EXPECT_EQ(Living(altar), 0);

    altar->summonAnimator->Play("Altar Idle");
    feed.TapKey(KeyCode::B);
    Frames(3);
    EXPECT_NE(Record().GetPlayerCurrentSkin(), skin) << "the skins' key";
    EXPECT_EQ(Clip(altar), "Altar Idle");
}
