// The in-game billboard ads: their start with the consent values, and a camera that follows
// the scene instead of outliving it.
#include "engine/content/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/sdk/InGameAd.h"
#include "game/sdk/Privacy.h"
#include "services/ingamead/InGameAdSdk.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::InGameAd;

namespace {

// Each test gets a new recording fake as the current SDK. The consent values are static and the
// preferences are stored, so TearDown puts both back to keep one test's consent out of the next.
struct InGameAdTest : sdk_testing::SdkTest {
    std::shared_ptr<services::FakeInGameAdSdk> inGame = std::make_shared<services::FakeInGameAdSdk>();
    void SetUp() override {
        SdkTest::SetUp();
        services::IInGameAdSdk::SetCurrent(inGame);
        Preferences::DeleteAll();
        Lumbrook::OstranaSettings::MutableAdSettings().AOS_InGameAdApiKey = "ingame-key";
    }
    void TearDown() override {
        services::IInGameAdSdk::SetCurrent(nullptr);
        Preferences::DeleteAll();
        Lumbrook::Privacy::HAS_ATT_CONSENT = true;
        Lumbrook::Privacy::CCPA_STRING = "";
        SdkTest::TearDown();
    }
    // The tag is what lets the ads find this camera again after a scene load, when nobody hands it
    // to them.
    Camera* MainCamera(const std::string& name) {
        SceneObject* o = world.CreateObject(name);
        o->SetTag("MainCamera");
        return o->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(InGameAdTest, StartsWithTheConsentValuesThenTakesTheCamera) {
    Preferences::SetInt("IABTCF_gdprApplies", 1);
    Preferences::SetString("IABTCF_TCString", "TC-2");
    Lumbrook::Privacy::HAS_ATT_CONSENT = false;
    Lumbrook::Privacy::CCPA_STRING = "1YYN";
    Camera* cam = MainCamera("Main Camera");
    InGameAd ads(cam);
    // The whole call list is compared, so the order counts: consent goes in with the
    // initialization, before any camera is set. "restrict" is the reverse of the tracking consent,
    // so false here gives restrict=true.
    EXPECT_EQ(inGame->Calls(), (std::vector<std::string>{
                                   "Initialize ingame-key mobile restrict=true gdpr=1 consent=TC-2 privacy=1YYN extra=false",
                                   "SetMainCamera Main Camera"}));
    EXPECT_EQ(ads.MainCamera(), cam);
    ads.Dispose();
    EXPECT_EQ(inGame->Calls().back(), "Terminate");
}

TEST_F(InGameAdTest, NoCameraIsOneErrorAndNoCall) {
    LogCapture log;
    InGameAd ads(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "main camera is missing"), 1);
    // A normal start makes two calls, Initialize and SetMainCamera; without a camera there is one.
    EXPECT_EQ(inGame->Calls().size(), 1u);
    EXPECT_EQ(ads.MainCamera(), nullptr);
}

TEST_F(InGameAdTest, ANewSceneMovesTheAdsToItsMainCamera) {
    Camera* loading = MainCamera("Loading Camera");
    InGameAd ads(loading);
    // Destroy takes effect with the next frame, hence the frame before the check.
    world.Destroy(loading->GetSceneObject());
    Frames(1);
    EXPECT_EQ(ads.MainCamera(), nullptr);  // held as a Ref: gone, not dangling
    Camera* game = MainCamera("Game Camera");
    // The event is raised by hand in place of a real scene load. The ads then look up the tagged
    // camera themselves and pass it to the SDK, so the fake and the ads must agree on it.
    SceneManager::Get().sceneLoaded.Invoke(world.GetActiveScene());
    EXPECT_EQ(ads.MainCamera(), game);
    EXPECT_EQ(inGame->MainCamera(), game);
    EXPECT_EQ(inGame->Calls().back(), "SetMainCamera Game Camera");

    // A scene without a main camera leaves the ads without one, with one error.
    world.Destroy(game->GetSceneObject());
    Frames(1);
    // Capturing starts after the camera is gone, so the single error counted belongs to the scene
    // load.
    LogCapture log;
    SceneManager::Get().sceneLoaded.Invoke(world.GetActiveScene());
    EXPECT_EQ(log.Count(LogLevel::Error, "no main camera"), 1);
    // The SDK must be told about the loss as well, otherwise it would keep the camera that was
    // destroyed.
    EXPECT_EQ(inGame->MainCamera(), nullptr);
    // Said once while scenes go on without one; a camera found again resets it.
    SceneManager::Get().sceneLoaded.Invoke(world.GetActiveScene());
    EXPECT_EQ(log.Count(LogLevel::Error, "no main camera"), 1);
    Camera* next = MainCamera("Next Camera");
    SceneManager::Get().sceneLoaded.Invoke(world.GetActiveScene());
    EXPECT_EQ(ads.MainCamera(), next);
}

// Checks the fake by itself, with no InGameAd involved: it keeps a camera set before
// initialization, and setting one does not count as initializing.
TEST_F(InGameAdTest, TheDoubleTakesACameraBeforeItIsInitialised) {
    Camera* cam = MainCamera("Early Camera");
    inGame->SetMainCamera(cam);
    EXPECT_FALSE(inGame->IsInitialized());
    EXPECT_EQ(inGame->MainCamera(), cam);
}
