// The partner network's skip offsets: both setters with 5 through the native bridge before
// the first scene, every native object released, and a throwing bridge only logged.
#include "engine/content/SceneManager.h"
#include "game/sdk/SkipOffsetWorkaround.h"
#include "services/nativebridge/NativeBridge.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;

namespace {

struct SkipOffsetTest : sdk_testing::SdkTest {
    std::shared_ptr<services::FakeNativeBridge> bridge = std::make_shared<services::FakeNativeBridge>();
    void SetUp() override {
        SdkTest::SetUp();
        // Installed after the base SetUp and withdrawn before the base TearDown, so the double is
        // current just for the test body.
        services::INativeBridge::SetCurrent(bridge);
    }
    void TearDown() override {
        services::INativeBridge::SetCurrent(nullptr);
        SdkTest::TearDown();
    }
};

const std::string kClass = "com.hbpartner.ads.NativeSettings";

}  // namespace

TEST_F(SkipOffsetTest, BothSettersGetFiveBeforeTheFirstScene) {
    std::vector<std::string> callsWhenSceneLoads;
    Lumbrook::Ostrana::ResetState();
    // The probe copies the bridge's calls before any scene loads. SetUp has already registered the
    // SDK's own hooks, and the probe sees their calls only if it runs after them.
    LoadHooks::Add(LoadHook::BeforeFirstScene, [&] { callsWhenSceneLoads = bridge->Calls(); }, "probe");
    LogCapture log;
    Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    // The settings were cached from the test content, so they must be dropped after the root
    // changes.
    Lumbrook::OstranaSettings::ResetCache();
    ASSERT_TRUE(SceneManager::Get().LoadScene("OstranaTest"));
    // One integer object serves both setters. The two releases are for the class and that integer,
    // which leaves no live handle.
    const std::vector<std::string> expected = {
        "FindClass " + kClass,
        "NewInteger 5",
        "CallStatic " + kClass + ".setHtmlInterstitialSkipOffset 5",
        "CallStatic " + kClass + ".setVideoInterstitialSkipOffset 5",
        "Release",
        "Release",
    };
    EXPECT_EQ(callsWhenSceneLoads, expected);
    EXPECT_EQ(bridge->LiveHandles(), 0u);
    EXPECT_EQ(bridge->StaticValues().at(kClass + ".setVideoInterstitialSkipOffset"), 5);
    EXPECT_EQ(log.Count(LogLevel::Info, "[FIX] Header-bidding interstitial skip offset set to 5 s"), 1);
}

TEST_F(SkipOffsetTest, AThrowingBridgeIsLoggedAndEveryNativeObjectIsReleased) {
    // Fails at each native call in turn, using the same text that the bridge records. The handles
    // held at that moment differ: none at FindClass, the class at NewInteger, and both at either
    // setter.
    for (const std::string& failing : std::vector<std::string>{"FindClass " + kClass, "NewInteger 5",
                                       "CallStatic " + kClass + ".setHtmlInterstitialSkipOffset 5",
                                       "CallStatic " + kClass + ".setVideoInterstitialSkipOffset 5"}) {
        // A new bridge each round, so its handle count starts at zero.
        auto throwing = std::make_shared<services::FakeNativeBridge>();
        throwing->throwOn = failing;
        services::INativeBridge::SetCurrent(throwing);
        LogCapture log;
        EXPECT_NO_THROW(Lumbrook::SkipOffsetWorkaround::SetOffset());
        EXPECT_EQ(throwing->LiveHandles(), 0u) << failing;
        EXPECT_EQ(log.Count(LogLevel::Info, "[FIX] Setting the header-bidding skip offset failed"), 1) << failing;
        // Also holds when only the second setter throws, so the success line must come after both
        // of them.
        EXPECT_EQ(log.Count(LogLevel::Info, "skip offset set to 5 s"), 0) << failing;
    }
}
