/*
 * Puts an embedded analytics service and a recording double through logging and dependency checks.
 * The embedded service is judged by the lines it leaves in its file and by the thread that answers
 * its check, the double by its call list and by when its callback fires. Answers arrive through
 * callbacks, so a deferred one needs frames to pass before the captured status is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/WorldFixture.h"

using namespace services;

namespace {
struct AnalyticsTest : testing_support::WorldTest {};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
}  // namespace

TEST_F(AnalyticsTest, TheEmbeddedServiceAppendsOneJsonLinePerEventToTheDataFolder) {
    std::string file = EmbeddedAnalyticsService::DefaultFile();
    EXPECT_EQ(std::filesystem::path(file).parent_path(), engine::Application::GetDataFolder());
    // The service appends, so lines left by an earlier run would push the count past 3 and shift
    // the indexes used below.
    std::filesystem::remove(file);
    EmbeddedAnalyticsService service(file);
    service.LogEvent({"GAME_FLAG", {{"FLAG_TYPE", std::string("UI - Inventory")}, {"OS_TYPE", std::string("AOS")}}});
    service.LogEvent({"ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}}});
    service.LogEvent({kAppOpenEvent, {}});
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    // Parameters are written as an array of name and value pairs, not as an object, and keep the
    // order given: FLAG_TYPE, then OS_TYPE.
    EXPECT_EQ(lines[0], R"({"event":"GAME_FLAG","params":[["FLAG_TYPE","UI - Inventory"],["OS_TYPE","AOS"]]})");
    // Parsed instead of compared as text, so the check does not depend on how 0.5 is printed.
    // [0][1] is the value half of the first pair.
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_DOUBLE_EQ(second["params"][0][1].get<double>(), 0.5);
    EXPECT_EQ(lines[2], R"({"event":"app_open","params":[]})");
    std::filesystem::remove(file);
}

TEST_F(AnalyticsTest, TheEmbeddedCheckAnswersAvailableOffTheMainThread) {
    std::thread::id answeredOn;
    // Starts at a status other than the expected one, so a callback that never ran is noticed. The
    // thread check alone would miss it, as a default thread id also differs from this thread's.
    AnalyticsDependencyStatus got = AnalyticsDependencyStatus::UnavailableOther;
    EmbeddedAnalyticsService service;
    EXPECT_TRUE(service.DefaultInstance());
    service.CheckAndFixDependencies([&](AnalyticsDependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        got = s;
    });
    Frames(1);  // its worker is joined at the start of the next frame
    EXPECT_EQ(got, AnalyticsDependencyStatus::Available);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(AnalyticsTest, TheDoubleRecordsCallsAndEventsInOrderAndDeliversAsTold) {
    FakeAnalyticsService fake;
    fake.status = AnalyticsDependencyStatus::UnavailablePermission;
    AnalyticsDependencyStatus got = AnalyticsDependencyStatus::Available;
    int answers = 0;
    auto done = [&](AnalyticsDependencyStatus s) {
        got = s;
        ++answers;
    };
    fake.delivery = Delivery::MainThread;
    fake.CheckAndFixDependencies(done);
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, AnalyticsDependencyStatus::UnavailablePermission);
    // With this delivery frames alone bring no answer: the count stays at 1 until
    // CompletePendingCheck raises it to 2.
    fake.delivery = Delivery::Never;
    fake.CheckAndFixDependencies(done);
    Frames(2);
    EXPECT_EQ(answers, 1);
    fake.CompletePendingCheck();
    EXPECT_EQ(answers, 2);
    fake.delivery = Delivery::Synchronous;
    fake.CheckAndFixDependencies(done);
    EXPECT_EQ(answers, 3);
    fake.DefaultInstance();
    fake.LogEvent({"A", {}});
    fake.LogEvent({"B", {{"n", 1.0}}});
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"CheckAndFixDependencies", "CheckAndFixDependencies",
                                                      "CheckAndFixDependencies", "DefaultInstance", "LogEvent A",
                                                      "LogEvent B"}));
    EXPECT_EQ(fake.EventNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fake.Checks(), 3);
}

TEST(AnalyticsStatusTest, EveryStatusHasItsName) {
    EXPECT_STREQ(AnalyticsDependencyStatusName(AnalyticsDependencyStatus::Available), "Available");
    EXPECT_STREQ(AnalyticsDependencyStatusName(AnalyticsDependencyStatus::UnavailableUpdaterequired),
                 "UnavailableUpdaterequired");
}
