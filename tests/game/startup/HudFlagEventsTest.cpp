// The HUD's controls that have no analytics of their own send a "GAME_FLAG" through the
// AnalyticsFlagEvent bound to their button in the content: tapped with a finger on the shipped
// "Game" scene, each sends its own text once, and the button still does its own job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIManager.h"
#include "game/links/ScreenLinks.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/UIBase.h"
#include "tests/game/startup/ShippedGameFixture.h"

using namespace engine;

namespace {

struct HudFlagEventsTest : shipped_game::ShippedGameTest {
    void SetUp() override {
        ShippedGameTest::SetUp();
        ScreenLinks::Install();  // the map centres on the hero
    }
    void TearDown() override {
        ScreenHooks::Reset();
        ShippedGameTest::TearDown();
    }
    // The "FLAG_TYPE" texts of the "GAME_FLAG" events sent since the last Clear.
    std::vector<std::string> Flags() {
        JoinWorkers();
        std::vector<std::string> out;
        for (const services::AnalyticsEvent& e : analytics->Events()) {
            if (e.name != "GAME_FLAG") continue;
            for (const services::AnalyticsParameter& p : e.parameters)
                if (p.name == "FLAG_TYPE") out.push_back(std::get<std::string>(p.value));
        }
        return out;
    }
    // A finger down and up on the middle of the object's rectangle, found under the HUD's
    // canvas or under the screen that is up.
    void TapOn(const std::string& path, bool inScreen) {
        UIBase* screen = UIManager::Instance() ? UIManager::Instance()->GetScreen() : nullptr;
        SceneObject* under = inScreen ? (screen ? screen->GetSceneObject() : nullptr) : Root("UI Canvas");
        ASSERT_NE(under, nullptr) << path;
        Transform* t = under->GetTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->GetSceneObject()->ActiveInHierarchy()) << path;
        std::optional<Vector2> at = ScreenCenterOf(*t->GetSceneObject());
        ASSERT_TRUE(at.has_value()) << path;
        InputFeed(world).Tap(*at);
        Frames(3);
    }
    std::string ScreenPath() {
        UIBase* s = UIManager::Instance() ? UIManager::Instance()->GetScreen() : nullptr;
        return s ? s->RESOURCE_PATH : std::string();
    }
};

TEST_F(HudFlagEventsTest, EachTappedControlSendsItsOwnFlagOnceAndStillOpensItsScreen) {
    StoredAccount();
    LogCapture log;
    RunToGame();
    Seconds(2.f);  // the scene's fade has uncovered the HUD
    struct Case {
        const char* path;    // under "UI Canvas", or under the screen that is up
        bool inScreen;
        const char* flag;    // FLAG_TYPE sent
        const char* screen;  // the screen up after the tap ("" keeps the one there)
    };
    const Case cases[] = {
        {"Equipment Button", false, "UI - Equipment Button", "UI/Equipment"},
        {"Always UI Back/Side Setting", false, "UI - Setting Button", "UI/Setting"},
        {"Panel/UID", true, "UI - Setting - UID", ""},
        {"Always UI Back/Side Setting/Map Opener", false, "UI - Map Button", "UI/Map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (*c.screen && !ScreenPath().empty()) {
            UIManager::Instance()->HideScreen();
            Seconds(0.6f);
        }
        analytics->Clear();
        TapOn(c.path, c.inScreen);
        EXPECT_EQ(Flags(), std::vector<std::string>{c.flag});
        if (*c.screen) {
            Seconds(0.6f);
            EXPECT_EQ(ScreenPath(), c.screen);
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
