/*
 * Checks vibration playback through a motor that logs and a double that also keeps the frame and
 * time of its calls. Both are driven through Play and then read back from their own record. The
 * last test swaps the process-wide service, so it ends by passing null, which puts the embedded
 * motor back for whatever runs next.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/haptics/IHaptics.h"
#include "services/haptics/TestHaptics.h"
#include "tests/support/WorldFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using services::HapticType;

namespace {

TEST(Haptics, KindsKeepThePluginsValuesAndNames) {
    struct Kind {
        HapticType type;
        int value;
        const char* name;
    };
    // The last row casts 6, whose name is expected to be its own number, "6".
    const Kind kinds[] = {{HapticType::SUCCESS, 1, "SUCCESS"},
                          {HapticType::LIGHT_IMPACT, 4, "LIGHT_IMPACT"},
                          {HapticType::MEDIUM_IMPACT, 5, "MEDIUM_IMPACT"},
                          {static_cast<HapticType>(6), 6, "6"}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(static_cast<int>(k.type), k.value);
        EXPECT_EQ(services::HapticTypeName(k.type), k.name);
    }
}

TEST(Haptics, TheEmbeddedMotorRecordsAndLogsAtDebugLevel) {
    services::EmbeddedHaptics haptics;
    LogCapture log;
    haptics.Play(HapticType::LIGHT_IMPACT);
    haptics.Play(HapticType::SUCCESS);
    EXPECT_EQ(haptics.Played(), (std::vector<HapticType>{HapticType::LIGHT_IMPACT, HapticType::SUCCESS}));
    EXPECT_EQ(log.Count(LogLevel::Debug, "LIGHT_IMPACT (4)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "SUCCESS (1)"), 1);
    // Two plays leave two entries at any level, so playing logs nothing beyond its debug line.
    EXPECT_EQ(log.Entries().size(), 2u);
}

class TestHapticsTest : public testing_support::WorldTest {};

TEST_F(TestHapticsTest, TheDoubleRecordsWhenEachVibrationPlayed) {
    services::TestHaptics haptics;
    haptics.Play(HapticType::MEDIUM_IMPACT);
    Frames(6);
    haptics.Play(HapticType::MEDIUM_IMPACT);
    haptics.Play(HapticType::SUCCESS);
    // Stops the test here if calls are absent, because the lines below index into them.
    ASSERT_EQ(haptics.Calls().size(), 3u);
    EXPECT_EQ(haptics.Count(HapticType::MEDIUM_IMPACT), 2);
    EXPECT_EQ(haptics.Calls()[1].frame - haptics.Calls()[0].frame, 6);
    // Six frames of 1/60 s make 0.1 s.
    EXPECT_NEAR(haptics.Calls()[1].time - haptics.Calls()[0].time, 0.1, 1e-5);
}

TEST(Haptics, TheServiceInUseCanBeReplaced) {
    auto fake = std::make_shared<services::TestHaptics>();
    services::UseHaptics(fake);
    services::Haptics().Play(HapticType::SUCCESS);
    EXPECT_EQ(fake->Count(HapticType::SUCCESS), 1);
    services::UseHaptics(nullptr);
    EXPECT_NE(dynamic_cast<services::EmbeddedHaptics*>(&services::Haptics()), nullptr);
}

}  // namespace
