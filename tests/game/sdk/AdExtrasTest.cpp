// The facade's audio logo ad and in-game ads as the start sequence makes them, and the logo
// anchor placed before the audio ad exists.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/sdk/AudioAd.h"
#include "game/sdk/AudioAdAnchor.h"
#include "game/sdk/InGameAd.h"
#include "services/audioad/AudioAdSdk.h"
#include "services/ingamead/InGameAdSdk.h"
#include "tests/game/sdk/AdsFixture.h"

using namespace engine;
using Lumbrook::AdsManager;

namespace {

// Builds on the ads fixture: it puts doubles of the audio and in-game SDKs in place, registers the
// makers of both ads and gives each its key. A test can then run the start sequence and read back
// what the SDKs were asked to do.
struct AdExtrasTest : sdk_testing::AdsTest {
    std::shared_ptr<services::FakeAudioAdSdk> audio = std::make_shared<services::FakeAudioAdSdk>();
    std::shared_ptr<services::FakeInGameAdSdk> inGame = std::make_shared<services::FakeInGameAdSdk>();

    void SetUp() override {
        AdsTest::SetUp();
        // The base SetUp clears AdExtensions, so a registration made before it would be wiped and
        // the start sequence would make neither ad.
        RegisterAdExtensions();
        services::IAudioAdSdk::SetCurrent(audio);
        services::IInGameAdSdk::SetCurrent(inGame);
        Ads().AOS_AudioAdApiKey = "audio-key";
        Ads().iOS_storeID = "6400000100";
        Ads().AOS_InGameAdApiKey = "ingame-key";
    }
    void TearDown() override {
        // The base goes first because its ResetState disposes the ads, which should still find
        // their SDKs current. The audio workers are joined before the SDKs are taken away.
        AdsTest::TearDown();
        audio->JoinWorkers();
        services::IAudioAdSdk::SetCurrent(nullptr);
        services::IInGameAdSdk::SetCurrent(nullptr);
    }
    // Both cameras of a test get the same tag. The object's name is what the in-game double writes
    // into its record, as in "SetMainCamera Main Camera".
    Camera* MainCamera(const std::string& name) {
        SceneObject* o = world.CreateObject(name);
        o->SetTag("MainCamera");
        return o->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(AdExtrasTest, TheStartSequenceMakesTheAudioAdAndTheInGameAdsForTheMainCamera) {
    Camera* cam = MainCamera("Main Camera");
    StartAds();
    ASSERT_NE(dynamic_cast<Lumbrook::AudioAd*>(AdsManager::GetAudioAd()), nullptr);
    auto* inGameAds = dynamic_cast<Lumbrook::InGameAd*>(AdsManager::GetInGameAd());
    ASSERT_NE(inGameAds, nullptr);
    // The first recorded call carries the audio key and the store id from SetUp, joined by a
    // space.
    EXPECT_EQ(audio->Calls().front(), "Initialize audio-key 6400000100");
    EXPECT_EQ(inGameAds->MainCamera(), cam);
    EXPECT_EQ(inGame->Calls().back(), "SetMainCamera Main Camera");
    StepFrames(2);
    EXPECT_TRUE(AdsManager::IsAudioAdReady());

    Camera* other = MainCamera("Other Camera");
    // The change has to reach both the facade's own object and the SDK, so both are asked for
    // their camera.
    AdsManager::ChangeInGameAdCamera(other);
    EXPECT_EQ(inGameAds->MainCamera(), other);
    EXPECT_EQ(inGame->MainCamera(), other);
}

TEST_F(AdExtrasTest, AnAnchorPlacedBeforeTheAudioAdLinksTheLogoOnceItIsReady) {
    SceneObject* canvasObject = world.CreateObject("Test Canvas");
    canvasObject->AddComponent<Canvas>();
    SceneObject* anchorObject = world.CreateObject("Logo Anchor", canvasObject->GetTransform());
    anchorObject->AddComponent<RectTransform>();
    auto* anchor = anchorObject->AddComponent<Lumbrook::AudioAdAnchor>();
    anchor->_anchor = 4;
    StepFrames(1);  // first active: no audio ad yet, so it waits for the SDK
    // The anchor removes itself once it has linked, so finding it here, with one handler on the
    // SDK's event, shows that it still waits.
    ASSERT_NE(anchorObject->GetComponent<Lumbrook::AudioAdAnchor>(), nullptr);
    EXPECT_EQ(audio->onInitializationFinished.Count(), 1u);

    StartAds();
    StepFrames(3);
    EXPECT_EQ(audio->CountOf("LinkLogo 4 Logo Anchor Test Canvas Flexible"), 1);
    // After the link both the component and its handler are gone, so a later finish of the SDK
    // cannot link the logo twice.
    EXPECT_EQ(anchorObject->GetComponent<Lumbrook::AudioAdAnchor>(), nullptr);
    EXPECT_EQ(audio->onInitializationFinished.Count(), 0u);
}

TEST_F(AdExtrasTest, AnAnchorOutsideACanvasIsOneErrorAndLinksNothing) {
    LogCapture log;
    SceneObject* o = world.CreateObject("Loose Anchor");
    o->AddComponent<RectTransform>();
    o->AddComponent<Lumbrook::AudioAdAnchor>();
    // The error is counted before any frame is stepped, so it comes from adding the component. The
    // three frames below must not log on this anchor's behalf by linking it.
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioAdAnchor must be a descendant of a Canvas"), 1);
    StartAds();
    StepFrames(3);
    EXPECT_EQ(audio->CountOf("LinkLogo"), 0);
}

TEST_F(AdExtrasTest, WithoutKeysNeitherIsMade) {
    Ads().AOS_AudioAdApiKey = "";
    Ads().AOS_InGameAdApiKey = "";
    StartAds();
    EXPECT_EQ(AdsManager::GetAudioAd(), nullptr);
    EXPECT_EQ(AdsManager::GetInGameAd(), nullptr);
    // The doubles record their calls, so an empty list shows that the SDKs were not even
    // initialized.
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_TRUE(inGame->Calls().empty());
}
