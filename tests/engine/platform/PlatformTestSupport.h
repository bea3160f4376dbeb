#pragma once
// A world and a data folder of the test's own; the application's state is put back after.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/LocalClock.h"
#include "tests/support/WorldFixture.h"

namespace platform_tests {

class PlatformTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "islands-platform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::Application::Reset();
        engine::Application::SetDataFolder(folder);
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::LocalClock::UseSystemClock();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

}  // namespace platform_tests
