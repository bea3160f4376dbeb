/*
 * Covers consent values read from the preferences, the splash screen's logo layout and move to the
 * game scene, and a component that reports a game flag to analytics. The splash tests build a
 * small canvas by hand through Build, which sets the settings and image fields before it wakes the
 * screen. The layout is then read back from the images. The flag test starts the whole SDK first,
 * because its events are read from the analytics double.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/sdk/AnalyticsFlagEvent.h"
#include "game/sdk/Privacy.h"
#include "game/sdk/SplashScreen.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::Ostrana;
using Lumbrook::OstranaSettings;
using Lumbrook::Privacy;
using Lumbrook::SplashScreen;
using sdk_testing::SdkTest;

TEST_F(SdkTest, ConsentValuesAreReadFromThePreferencesOnEveryCall) {
    // Starts from absent keys, which read as 0 and an empty string. The keys are deleted again at
    // the end so that the values don't reach later tests.
    Preferences::DeleteKey("IABTCF_gdprApplies");
    Preferences::DeleteKey("IABTCF_TCString");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    Preferences::SetInt("IABTCF_gdprApplies", 1);
    Preferences::SetString("IABTCF_TCString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    // The same getters now give the new values with no reload in between, so neither may cache its
    // first answer.
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 1);
    EXPECT_EQ(Privacy::TCString(), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    EXPECT_EQ(Privacy::CCPA_STRING, "");
    EXPECT_TRUE(Privacy::HAS_ATT_CONSENT);
    Preferences::DeleteKey("IABTCF_gdprApplies");
    Preferences::DeleteKey("IABTCF_TCString");
}

struct SplashTest : SdkTest {
    Image* makers = nullptr;
    Image* cross = nullptr;
    Image* company = nullptr;
    SceneObject* root = nullptr;

    Sprite logoSprite;

    SplashScreen* Build(bool withLogo) {
        // Set before the screen wakes, because the layout depends on whether a logo is there. The
        // sprite is a fixture member, so it outlives the test body that compares its address.
        OstranaSettings::Instance()->companyLogo = withLogo ? Ref<Sprite>(&logoSprite) : Ref<Sprite>();
        root = world.CreateObject("Splash");
        root->AddComponent<Canvas>();
        makers = world.CreateObject("Makers", root->GetTransform())->AddComponent<Image>();
        cross = world.CreateObject("Cross", root->GetTransform())->AddComponent<Image>();
        company = world.CreateObject("Company", root->GetTransform())->AddComponent<Image>();
        // The layout tests rest on these numbers: the height of 120 gives the downward shift, and
        // x = -200 shows whether the logo was centred.
        makers->GetRectTransform()->SetSizeDelta({300.f, 120.f});
        makers->GetRectTransform()->SetAnchoredPosition({-200.f, 0.f});
        // Created unwoken so that the three image pointers are in place before the component's
        // wake code runs. Adding it to a live object would wake it with the fields unset.
        SceneObject* host = world.CreateObjectUnwoken("Screen", root->GetTransform());
        auto* s = host->AddComponent<SplashScreen>();
        s->_lumbrookLogoImage = makers;
        s->_crossImage = cross;
        s->_companyLogoImage = company;
        world.Wake(host);
        return s;
    }
};

TEST_F(SplashTest, WithACompanyLogoAllThreeShow) {
    Build(true);
    EXPECT_EQ(company->GetSprite(), &logoSprite);
    EXPECT_TRUE(company->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(cross->GetSceneObject()->ActiveSelf());
    // With a company logo the makers' image keeps the position Build gave it.
    EXPECT_EQ(makers->GetRectTransform()->GetAnchoredPosition(), Vector2(-200.f, 0.f));
}

TEST_F(SplashTest, WithoutOneTheMakersLogoSitsAloneMovedDownByHalfItsHeight) {
    Build(false);
    EXPECT_FALSE(company->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cross->GetSceneObject()->ActiveSelf());
    // x goes from -200 to 0, and y from 0 to -120 / 2 = -60.
    EXPECT_EQ(makers->GetRectTransform()->GetAnchoredPosition(), Vector2(0.f, -60.f));
}

TEST_F(SplashTest, TransferLoadsTheGameSceneAndAMissingOneIsAnError) {
    SplashScreen* s = Build(false);
    // Changed after the screen has woken, so the transfer has to read the scene name when it is
    // called. The error must then contain this name.
    OstranaSettings::Instance()->gameSceneName = "NoSuchScene";
    LogCapture log;
    s->TransferToGameScene();
    EXPECT_GE(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

TEST_F(SdkTest, AFlagEventComponentSendsItsGameFlagByMessage) {
    StartSdk();
    // Drops the events of the start-up, so that indexes 0 and 1 below belong to the flag.
    analytics->Clear();
    SceneObject* o = world.CreateObjectUnwoken("Flag", nullptr);
    auto* flag = o->AddComponent<AnalyticsFlagEvent>();
    flag->type = AnalyticsGameEventType::TREASURE;
    flag->additionInfo = "Chest Opened";
    // Woken only after type and additionInfo are set.
    world.Wake(o);
    o->SendMessage("Event");
    auto events = analytics->Events();
    // One message gives two events, the flag first and a time trace after it. The flag's first
    // parameter joins the type's name and the info text with " - ".
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "GAME_FLAG");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "TREASURE - Chest Opened");
    EXPECT_EQ(events[1].name, "TIME_TRACE");
}
