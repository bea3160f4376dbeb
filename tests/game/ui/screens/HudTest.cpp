// The HUD on the shipped scene: the level bar, the speed offer kept across scene loads, the
// recent strip, the hunger refill's threshold, and the skin merchant.
#include "game/characters/PlayerMovement.h"
#include "game/characters/PlayerSkin.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/ui/NewSkinUIBase.h"
#include "game/ui/screens/DoubleSpeedRVUIBase.h"
#include "game/ui/screens/HungerUI.h"
#include "game/ui/screens/LevelUI.h"
#include "game/ui/screens/ScreenRecords.h"
#include "game/ui/screens/UIRecent.h"
#include "game/world/GoblinMerchant.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

// Here the parts of the heads-up display are checked against game state: experience, the timed
// speed boost, the strip of recent items, hunger and a merchant who sells a skin. Tests change the
// record or the inventory, let game time pass in measured steps, and read texts, fills and active
// flags. Several reload the scene to see that the state comes back from what was stored. A reload
// replaces the scene's objects, so pointers to them are fetched again afterwards.
struct HudTest : ScreensTest {
    DoubleSpeedRVUIBase* Offer() { return world.FindObjectOfType<DoubleSpeedRVUIBase>(); }
    int Trails() {
        int n = 0;
        // Goes through the hero's direct children and matches the start of the name, so a copy
        // with a suffix after it counts too.
        for (Transform* c : Hero()->GetTransform()->Children())
            if (c->GetSceneObject()->ActiveSelf() && c->GetSceneObject()->GetName().find("FX_MagicBug_Trails_01") == 0) ++n;
        return n;
    }
    float Bonus() { return PlayerManager::Instance()->Movement()->movespeedBonus; }
};

TEST_F(HudTest, AGainOfTheWholeRequirementFillsTheBarThenTheLevelChangesAt16Seconds) {
    LoadGame();
    LevelUI* bar = LevelUI::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->expText->GetText(), "0 / 50");
    // Exactly what level 1 needs. The bar must stand at 50 / 50 for a while and not jump straight
    // to 0 / 100.
    Record().GetExp(50);
    Frames(2);
    EXPECT_EQ(bar->expText->GetText(), "50 / 50");
    EXPECT_EQ(bar->levelText->GetText(), "1");
    // With the two frames above this stays just short of 1.6 s, and the next 0.2 s goes past it.
    Seconds(1.5f);
    EXPECT_EQ(bar->levelText->GetText(), "1");
    Seconds(0.2f);
    EXPECT_EQ(bar->levelText->GetText(), "2");
    Seconds(1.f);
    EXPECT_EQ(bar->expText->GetText(), "0 / 100");
    EXPECT_FLOAT_EQ(bar->expFill->GetFillAmount(), 0.f);

    // Two gains without a level-up: each fill starts at once.
    Record().GetExp(30);
    Frames(2);
    EXPECT_EQ(bar->expText->GetText(), "30 / 100");
    Seconds(0.2f);
    // The second gain adds to the first: 30 + 20 of 100 fills half of the bar.
    Record().GetExp(20);
    Frames(2);
    EXPECT_EQ(bar->expText->GetText(), "50 / 100");
    Seconds(1.f);
    EXPECT_FLOAT_EQ(bar->expFill->GetFillAmount(), 0.5f);
}

TEST_F(HudTest, TheLastLevelShowsAFullBarAndMax) {
    Record().SetPlayerLevel(11);
    LoadGame();
    LevelUI* bar = LevelUI::Instance();
    ASSERT_NE(bar, nullptr);
    // This takes level 11 to 12, the last one, where the bar stays full instead of emptying for a
    // next level.
    Record().GetExp(550);
    Seconds(3.f);
    EXPECT_EQ(bar->levelText->GetText(), "12");
    EXPECT_EQ(bar->expText->GetText(), "MAX");
    EXPECT_FLOAT_EQ(bar->expFill->GetFillAmount(), 1.f);
    // After a load there was no gain to animate, so the full bar has to be built from the record
    // alone.
    ReloadGame();
    bar = LevelUI::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->expText->GetText(), "MAX");
    EXPECT_FLOAT_EQ(bar->expFill->GetFillAmount(), 1.f);
}

TEST_F(HudTest, TheSpeedBoostCountsDownAndGoesOnAfterASceneLoadWithTheTimeLeft) {
    LoadGame();
    DoubleSpeedRVUIBase* offer = Offer();
    ASSERT_NE(offer, nullptr);
    offer->DoubleSpeed(DoubleSpeedRVUIBase::kBoostSeconds);
    Frames(1);
    // One frame has been taken from the 120 s, and the timer shows whole seconds rounded down, so
    // 119 reads as 1 : 59.
    EXPECT_EQ(offer->timer->GetText(), "1 : 59");
    EXPECT_FLOAT_EQ(Bonus(), 3.f);
    EXPECT_EQ(Trails(), 1);
    EXPECT_FALSE(offer->rvButton->GetSceneObject()->ActiveSelf());

    Seconds(74.f);  // 45 s left
    // The time left is stored as whole seconds while the boost runs, which is what the load below
    // continues from.
    EXPECT_EQ(store->GetInt("DoubleSpeedTime"), 45);
    ReloadGame();
    offer = Offer();
    ASSERT_NE(offer, nullptr);
    Frames(2);
    // Goes on from the stored 45 s. The two frames take it just below that, so 44 is shown.
    EXPECT_EQ(offer->timer->GetText(), "0 : 44");
    EXPECT_FLOAT_EQ(Bonus(), 3.f);
    EXPECT_EQ(Trails(), 1);

    // Taken off while hidden (the first run's intro), put back once, when shown again.
    offer->Hide();
    EXPECT_FLOAT_EQ(Bonus(), 0.f);
    EXPECT_EQ(Trails(), 0);
    offer->Show();
    Frames(2);
    // Still 3 and one trail: hiding and showing must not add the bonus or the effect a second
    // time.
    EXPECT_FLOAT_EQ(Bonus(), 3.f);
    EXPECT_EQ(Trails(), 1);

    // Longer than the 45 s that were left, so the boost runs out and clears its stored flag.
    Seconds(46.f);
    EXPECT_FLOAT_EQ(Bonus(), 0.f);
    EXPECT_EQ(Trails(), 0);
    EXPECT_EQ(store->GetBool("DoubleSpeed"), false);
    EXPECT_TRUE(offer->rvButton->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(offer->timer->GetSceneObject()->ActiveSelf());
}

TEST_F(HudTest, TheRecentStripShowsTotalsInKmbForm) {
    LoadGame();
    Inventory().GetItem(kWood, 1500);
    Inventory().GetItem(kStone, 3);
    Frames(1);
    UIRecent* strip = world.FindObjectOfType<UIRecent>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->recentItems.size(), 3u);
    EXPECT_TRUE(strip->recentItems[0].Object->ActiveSelf());
    // Stone was gained last and comes first, although far more wood is held.
    EXPECT_EQ(strip->recentItems[0].Text->GetText(), "3");
    EXPECT_EQ(strip->recentItems[1].Text->GetText(), "1.5K");
    EXPECT_FALSE(strip->recentItems[2].Object->ActiveSelf());
    EXPECT_TRUE(strip->panelImage->GetEnabled());
}

// Each line follows every change of the inventory, the lines that stand as well as the one
// that changed: new totals, a new newest item pushing the others along, an item spent to 0.
TEST_F(HudTest, TheRecentStripFollowsEveryChange) {
    LoadGame();
    UIRecent* strip = world.FindObjectOfType<UIRecent>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->recentItems.size(), 3u);
    // An inactive line reads as a dash, so one comparison covers both which lines show and what
    // they say.
    auto lines = [&] {
        std::vector<std::string> out;
        for (const auto& slot : strip->recentItems)
            out.push_back(slot.Object->ActiveSelf() ? slot.Text->GetText() : std::string("-"));
        return out;
    };
    using Lines = std::vector<std::string>;
    Inventory().GetItem(kWood, 999);
    // No frame passes between the gain and this check, so the strip has to update within the
    // inventory change itself.
    EXPECT_EQ(lines(), (Lines{"999", "-", "-"}));
    Inventory().GetItem(kWood, 1);
    // 1000 is the first total in short form, with one decimal. 999 above is still written out.
    EXPECT_EQ(lines(), (Lines{"1.0K", "-", "-"}));
    Inventory().GetItem(kStone, 2);
    EXPECT_EQ(lines(), (Lines{"2", "1.0K", "-"}));
    Inventory().GetItem(kStone, 1);
    EXPECT_EQ(lines(), (Lines{"3", "1.0K", "-"}));
    Inventory().GetItem(kWood, 1);
    // The total is now 1001, which still reads 1.0K. The gain moves wood to the front and stone to
    // the second line.
    EXPECT_EQ(lines(), (Lines{"1.0K", "3", "-"}));
    Inventory().LossItem(kWood, 1001);
    // An item spent to nothing keeps its line and shows 0. The line is not hidden and the others
    // don't move up.
    EXPECT_EQ(lines(), (Lines{"0", "3", "-"}));
    Inventory().GetItem(kWood, 5);
    EXPECT_EQ(lines(), (Lines{"5", "3", "-"}));
    // The icons are checked as well, since a line that changed places could show the right total
    // beside the wrong item.
    EXPECT_EQ(strip->recentItems[0].Icon->GetSprite(), screens::FindItem(kWood)->Icon.Get());
    EXPECT_EQ(strip->recentItems[1].Icon->GetSprite(), screens::FindItem(kStone)->Icon.Get());
}

TEST_F(HudTest, TheRefillIsOfferedBelowEightyPercentOfTheSavedMaximum) {
    LoadGame();
    Record().HungerSystemApply();
    // The display is opened only if none exists yet, so that there are never two.
    if (!HungerUI::Instance()) Ui()->ShowAlwaysViewUI("UI/HungerUI");
    Frames(2);
    HungerUI* h = HungerUI::Instance();
    ASSERT_NE(h, nullptr);
    // Exactly 80 is not below the threshold, so no refill is offered. 79 is the first value that
    // brings the button.
    h->SetCurrentHunger(80);
    EXPECT_FALSE(h->rvButton->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(h->hungerText->GetText(), "80");
    h->SetCurrentHunger(79);
    EXPECT_TRUE(h->rvButton->GetSceneObject()->ActiveSelf());
}

struct MerchantTest : HudTest {
    GoblinMerchant* Merchant() { return world.FindObjectOfType<GoblinMerchant>(true); }
    void Pay(WorldCollector* pad) {
        // Each tick hands over part of the price, with frames in between for it to settle. Forty
        // rounds bound the loop, and no frame runs after the completing tick, so a caller can time
        // what follows from that moment.
        for (int i = 0; i < 40 && !pad->IsComplete(); ++i) {
            pad->CollectTick();
            if (!pad->IsComplete()) Frames(40);
        }
        ASSERT_TRUE(pad->IsComplete());
    }
};

TEST_F(MerchantTest, PayingSavesTheSkinAtOnceAndTheHeroWearsItAt43Seconds) {
    Fill({{kWood, 20}, {kStone, 20}});
    LoadGame();
    GoblinMerchant* merchant = Merchant();
    ASSERT_NE(merchant, nullptr);
    ASSERT_TRUE(merchant->GetSceneObject()->ActiveInHierarchy());
    WorldCollector* pad = merchant->collector.Get();
    EXPECT_TRUE(merchant->cage->ActiveSelf());
    Pay(pad);
    // The pad is complete, but the skin is not owned until COMPLETE_DELAY has passed.
    EXPECT_FALSE(Record().CheckOwnedSkin(kGoblinSkin));
    Seconds(WorldCollector::COMPLETE_DELAY + 0.05f);
    EXPECT_TRUE(Record().CheckOwnedSkin(kGoblinSkin));
    PlayerSkin* worn = Hero()->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true);
    // Owning comes before wearing: the record has the skin now, while the hero still shows the
    // default mesh.
    EXPECT_EQ(worn->playerSkin->GetSharedMesh(), SkinMesh(kDefaultSkin));
    // This is 4.05 s after the delay and the skin is still the old one. The 0.4 s below bring it
    // to 4.45 s, so the change must fall between the two.
    Seconds(4.f);
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kDefaultSkin);
    EXPECT_FALSE(merchant->skinAnimator->GetSceneObject()->ActiveSelf());
    Seconds(0.4f);
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kGoblinSkin);
    EXPECT_EQ(worn->playerSkin->GetSharedMesh(), SkinMesh(kGoblinSkin));
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->RESOURCE_PATH, NewSkinUIBase::kPath);
    auto* screen = dynamic_cast<NewSkinUIBase*>(Screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->dummy);
    std::vector<std::string> flags = Flags();
    EXPECT_NE(std::find(flags.begin(), flags.end(), std::string("SKIN - Get Skin - ") + kGoblinSkin), flags.end());

    // Sold out: the next visit has no merchant.
    ReloadGame();
    merchant = Merchant();
    ASSERT_NE(merchant, nullptr);
    EXPECT_FALSE(merchant->GetSceneObject()->ActiveSelf());
}

TEST_F(MerchantTest, AHalfPaidPadShowsWhatWasPaidAfterALoad) {
    Fill({{kWood, 3}});
    LoadGame();
    WorldCollector* pad = Merchant()->collector.Get();
    // Each tick takes one item, so three ticks use up the three wood held and leave the pad at 3
    // of 10.
    for (int i = 0; i < 3; ++i) {
        pad->CollectTick();
        Frames(40);
    }
    ASSERT_EQ(pad->GetItemStacks()[0].Count, 3);
    ReloadGame();
    pad = Merchant()->collector.Get();
    // The texts are right straight after the load, with no tick to refresh them, so they come from
    // the saved counts.
    EXPECT_EQ(pad->progressUI[0].Text->GetText(), "3/10");
    EXPECT_EQ(pad->progressUI[1].Text->GetText(), "0/5");
}

}  // namespace
