// The settings screen on the shipped game scene, with the game set up as the runner sets it
// up: opened from its side button, the sound switched off, and the option record in the
// device's store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/CameraManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/RecordSeams.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/GameSetup.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"
#include "services/localization/TestLocalization.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;

namespace {

// Holds the two in-memory services the tests read and write. They are shared pointers because the
// fixture keeps its own handle after passing each one on, which is how a test can look into the
// store afterwards.
struct SettingsSceneTest : sdk_testing::SdkTest {
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();

    // The base set-up goes first, and both doubles and the content root are in place before the
    // game installs itself, so nothing it looks up then falls back to a real store or an empty
    // string table.
    void SetUp() override {
        SdkTest::SetUp();
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        services::UseLocalStore(store);
        services::UseLocalization(strings);
        strings->SetTable("UI", {{"SETTING_TOGGLE_ON", "ON"}, {"SETTING_TOGGLE_OFF", "OFF"}});
        GameSetup::Install();
    }
    // Everything set here is static or process-wide and outlives the fixture, so a hook left
    // behind would reach the next test. The volume goes back to 1 because switching the sound off
    // leaves it at 0. The base tear-down runs last.
    void TearDown() override {
        UIHooks::Reset();
        ScreenHooks::Reset();
        RecordSeams::Reset();
        SaveManager::ClearRecordHooks();
        LoadHooks::ClearRegistrations();
        DatabaseManager::SetAccount({});
        DatabaseManager::SetScreenShower({});
        IPlayTime::SetCurrent(nullptr);
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        AudioListener::SetVolume(1.f);
        SdkTest::TearDown();
    }
    // Gives null for a missing canvas, path or button alike, so callers assert on the result
    // before pressing it.
    Button* ButtonAt(const char* path) {
        SceneObject* canvas = world.Find("UI Canvas");
        Transform* t = canvas ? canvas->GetTransform()->Find(path) : nullptr;
        return t ? t->GetComponent<Button>() : nullptr;
    }
};

}  // namespace

TEST_F(SettingsSceneTest, TheSideButtonOpensTheSettingsAndSoundOffIsStored) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    // An account past the first-run intro, which would hide the side buttons.
    auto* player = SaveManager::Instance()->PlayerController();
    ASSERT_NE(player, nullptr);
    player->SetIntro(true);
    Seconds(2.f);  // the scene's fade has uncovered it
    Button* opener = ButtonAt("Always UI Back/Side Setting");
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opener->Press());
    Seconds(0.6f);
    // The cast also yields null when a screen of another type is open, so the assertion below
    // checks which screen came up, not just that one did.
    auto* settings = dynamic_cast<SettingUI*>(UIManager::Instance()->GetScreen());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->soundOnOffText->GetText(), "ON");
    Button* sound = settings->GetTransform()->Find("Panel/Sound Switch")->GetComponent<Button>();
    ASSERT_TRUE(sound->Press());
    Frames(5);
    EXPECT_EQ(settings->soundOnOffText->GetText(), "OFF");
    EXPECT_EQ(AudioListener::GetVolume(), 0.f);
    const auto text = store->LoadObject("OPTION");
    ASSERT_TRUE(text.has_value());
    // With exceptions turned off, malformed text parses to a discarded value, which fails the
    // object check below and prints the stored text instead of throwing.
    const nlohmann::json option = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(option.is_object()) << *text;
    // The fallback is true, so a record without the key fails here just as one that still has the
    // sound on.
    EXPECT_EQ(option.value("_sounds", true), false) << *text;
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SettingsSceneTest, TheMapOpensOverTheHeroWithTheMapCameraAndClosesIt) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    auto* player = SaveManager::Instance()->PlayerController();
    ASSERT_NE(player, nullptr);
    player->SetIntro(true);
    Seconds(2.f);
    Button* opener = ButtonAt("Always UI Back/Side Setting/Map Opener");
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opener->Press());
    Frames(2);
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_TRUE(cameras->mapCamera);
    EXPECT_TRUE(cameras->mapCamera->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cameras->GetMapCameraSize(), 50.f);
    ASSERT_TRUE(PlayerManager::Instance()->player());
    const Vector3 hero = PlayerManager::Instance()->player()->GetTransform()->GetPosition();
    // Only x is compared: the map camera has to stand over the hero along that axis, within a
    // thousandth of a unit.
    EXPECT_NEAR(cameras->GetMapCameraPos().x, hero.x, 1e-3f);
    // Hiding the screen is what must switch the map camera off again; one frame later its object
    // is inactive.
    UIManager::Instance()->HideScreen();
    Frames(1);
    EXPECT_FALSE(cameras->mapCamera->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}
