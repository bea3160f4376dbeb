// The cross-promotion button: which entries it keeps and in what order, the weighted pick,
// and the shipped button on the shipped list.
#include <cmath>
#include <limits>

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/sdk/CPButton.h"
#include "game/sdk/CPVideoList.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::CPButton;
using Lumbrook::CPVideoList;
using Lumbrook::VideoAndUrl;

namespace {

// Builds a list entry by hand. Passing nullptr as the clip gives an entry without a video, which
// the filter must drop.
VideoAndUrl Entry(std::string name, float weight, std::string url, VideoClip* clip) {
    VideoAndUrl e;
    e.name = std::move(name);
    e.weight = weight;
    e.androidUrl = std::move(url);
    e.videoClip = Ref<VideoClip>(clip);
    return e;
}

std::vector<std::string> Names(const std::vector<VideoAndUrl>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name);
    return out;
}

// The clip is a member so that it outlives the lists built in the tests, whose entries hold it
// through a Ref. The identifier is set for each test because the button compares it with the
// entries to find this game's own.
struct CrossPromotionTest : sdk_testing::SdkTest {
    VideoClip clip;
    void SetUp() override {
        SdkTest::SetUp();
        Application::SetIdentifier("com.islands.game");
    }
    void TearDown() override {
        Application::Reset();
        SdkTest::TearDown();
    }
    // Changing the root is not enough: settings cached from the earlier root would stay in use, so
    // that cache is dropped as well.
    void UseShippedContent() {
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        Lumbrook::OstranaSettings::ResetCache();
    }
    std::string Store(const std::string& id) { return "https://play.google.com/store/apps/details?id=" + id; }
};

}  // namespace

// The id ends at the first '&' or '#', whichever comes first, so "com.a.b&referrer=x#y" gives
// "com.a.b". A link without an id, or an empty one, gives an empty string and no error.
TEST(VideoAndUrlTest, TheBundleIdIsTheStoreIdCutBeforeItsParameters) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.a.b", "com.a.b"},
        {"https://play.google.com/store/apps/details?id=com.a.b&hl=en", "com.a.b"},
        {"https://play.google.com/store/apps/details?id=com.a.b#reviews", "com.a.b"},
        {"market://details?id=com.a.b&referrer=x#y", "com.a.b"},
        {"https://example.com/app", ""},
        {"", ""},
    };
    for (const auto& [url, id] : cases) {
        VideoAndUrl e;
        e.androidUrl = url;
        EXPECT_EQ(e.bundleID(), id) << url;
        EXPECT_EQ(e.url(), url);
    }
}

TEST_F(CrossPromotionTest, UnusableEntriesAreDroppedEachWithOneWarning) {
    // Self carries an extra parameter, so it is found by its bundle id and not by comparing whole
    // links. Zero stays in the list: a weight of 0 is valid and just keeps the entry from being
    // picked.
    std::vector<VideoAndUrl> list = {
        Entry("Self", 1, Store("com.islands.game") + "&referrer=cp", &clip),
        Entry("NoUrl", 1, "", &clip),
        Entry("NoVideo", 1, Store("com.x"), nullptr),
        Entry("NotANumber", std::numeric_limits<float>::quiet_NaN(), Store("com.y"), &clip),
        Entry("Negative", -1, Store("com.z"), &clip),
        Entry("Zero", 0, Store("com.zero"), &clip),
        Entry("Kept", 2, Store("com.kept"), &clip),
    };
    LogCapture log;
    CPButton::RemoveUnusable(list, "com.islands.game");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Zero", "Kept"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Removing Self because it is targeting this game"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Removing NoUrl because it does not contain store url or video"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Removing NoVideo because it does not contain store url or video"), 1);
    // One warning is for NaN and one for -1. NaN needs a check of its own, since "weight < 0" is
    // false for it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "because its weight is not a number or negative"), 2);
}

TEST_F(CrossPromotionTest, HeavierEntriesComeFirstAndEqualWeightsKeepTheirOrder) {
    // The fractions matter: if differences were cut to whole numbers, 1.5 and 1.2 would count as
    // equal and keep their list order. The three entries of weight 1 need a stable sort to stay
    // b1, d1, f1.
    std::vector<VideoAndUrl> list = {
        Entry("a1.2", 1.2f, "u", &clip), Entry("b1", 1, "u", &clip),   Entry("c2.5", 2.5f, "u", &clip),
        Entry("d1", 1, "u", &clip),      Entry("e1.5", 1.5f, "u", &clip), Entry("f1", 1, "u", &clip),
    };
    CPButton::SortByWeight(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c2.5", "e1.5", "a1.2", "b1", "d1", "f1"}));
}

TEST_F(CrossPromotionTest, PicksFollowTheWeightsAndAZeroWeightIsNeverPicked) {
    // The weights add up to 5 and split the range in list order: 0 to 3 picks the first, 3 to 4
    // the second, 4 to 5 the last. The zero entry has no width, so no roll lands on it.
    std::vector<VideoAndUrl> list = {Entry("three", 3, "u", &clip), Entry("one", 1, "u", &clip),
                                     Entry("zero", 0, "u", &clip), Entry("also one", 1, "u", &clip)};
    RandomSource random(20240611);
    int counts[4] = {0, 0, 0, 0};
    const int picks = 100000;
    int index = 0;
    for (int i = 0; i < picks; ++i) {
        // The last pick is passed back in as the entry now playing, which PickIndex returns when
        // the roll falls on none.
        index = CPButton::PickIndex(list, random.Range(0.f, 5.f), index);
        ++counts[index];
    }
    // The expected shares are 3/5 and 1/5. With 100000 picks the spread is about 0.0015, so 0.01
    // leaves ample room, and the fixed seed makes the run repeatable.
    EXPECT_NEAR(counts[0] / double(picks), 0.6, 0.01);
    EXPECT_NEAR(counts[1] / double(picks), 0.2, 0.01);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[3] / double(picks), 0.2, 0.01);
    // The very top of the range picks nothing: the entry playing stays.
    EXPECT_EQ(CPButton::PickIndex(list, 5.f, 1), 1);
    // A roll of 0 belongs to the first entry, so it moves away from the current index 1.
    EXPECT_EQ(CPButton::PickIndex(list, 0.f, 1), 0);
}

TEST_F(CrossPromotionTest, TheShippedButtonDropsThisGamePlaysAnEntryAndOpensItsStorePage) {
    UseShippedContent();
    // Capturing starts before the button is created, because the list is cleaned while it is being
    // instantiated.
    LogCapture log;
    SceneObject* button = Instantiate(Resources::Load<Template>("UI/CP Button"));
    ASSERT_NE(button, nullptr);
    auto* cp = button->GetComponent<CPButton>();
    ASSERT_NE(cp, nullptr);
    // Loading gives the same list object that the button has cleaned, so the names read here are
    // those left after filtering and sorting. _mediaIndex points into this cleaned list, not into
    // the list as stored.
    CPVideoList* videos = Resources::Load<CPVideoList>("VideoList");
    ASSERT_NE(videos, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Removing Islands because it is targeting this game"), 1);
    EXPECT_EQ(Names(videos->list), (std::vector<std::string>{"Harbor Tycoon", "Sky Runner", "Puzzle Farm"}));
    EXPECT_EQ(log.Errors(), 0);

    auto* vp = button->GetComponent<VideoPlayer>();
    ASSERT_TRUE(vp->IsPlaying());
    ASSERT_GE(cp->_mediaIndex, 0);
    ASSERT_LT(cp->_mediaIndex, videos->count());
    EXPECT_EQ(vp->clip.Get(), (*videos)[cp->_mediaIndex].videoClip.Get());

    ASSERT_TRUE(button->GetComponentInChildren<Button>()->Press());
    ASSERT_FALSE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::OpenedURLs().back(), (*videos)[cp->_mediaIndex].androidUrl);

    // Losing focus stops the video and regaining it starts it again; deactivating the object must
    // stop it too.
    cp->OnApplicationFocus(false);
    EXPECT_FALSE(vp->IsPlaying());
    cp->OnApplicationFocus(true);
    EXPECT_TRUE(vp->IsPlaying());
    button->SetActive(false);
    EXPECT_FALSE(vp->IsPlaying());

    // A second button meets the list already cleaned.
    log.Clear();
    Instantiate(Resources::Load<Template>("UI/CP Button"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Removing"), 0);
}

TEST_F(CrossPromotionTest, NoListAWrongTypedListOrNoVideoPlayerDestroysTheButton) {
    struct Case {
        const char* root;  // a fixture folder, or "" for the shipped content
        bool withPlayer;
    };
    for (Case c : {Case{"good", true}, Case{"cp_wrongtype", true}, Case{"", false}}) {
        // Resources loaded in an earlier case would otherwise be found again under the new root.
        Resources::UnloadAll();
        if (*c.root) {
            Resources::SetRoot(sdk_testing::Fixtures(c.root));
        } else {
            UseShippedContent();
        }
        LogCapture log;
        SceneObject* o = world.CreateObject("CP");
        // The last case has a good list but no player, which must end in the same error as a bad
        // list.
        if (c.withPlayer) o->AddComponent<VideoPlayer>();
        o->AddComponent<CPButton>();
        EXPECT_EQ(log.Count(LogLevel::Error, "No CP video and url found!"), 1) << c.root;
        // The error is logged while the component is being added, but the object is removed with
        // the frame, so the lookup has to come after it.
        Frames(1);
        EXPECT_EQ(world.Find("CP", true), nullptr) << c.root;
    }
}
