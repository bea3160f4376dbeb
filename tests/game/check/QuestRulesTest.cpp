// The quest chain's content rules in the whole-content check: a repeated quest guid and a
// custom goal that no scene target carries are one line each, naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "game/check/ContentCheck.h"
#include "game/startup/GameSetup.h"

namespace fs = std::filesystem;

TEST(QuestRulesTest, ARepeatedGuidAndACustomGoalWithoutATargetAreReported) {
    const fs::path root = fs::temp_directory_path() / ("islands-questrules-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The base content is copied so that the files written below can add to it and replace parts
    // of it while the shared fixture stays unchanged.
    fs::copy(fs::path(ISLANDS_FIXTURES_DIR) / "check/base", root, fs::copy_options::recursive);
    fs::create_directories(root / "Quest");
    // Both quests carry the same guid, and this one waits for the tag "Gate", which the scene
    // below does not have. The stream is a temporary, so the file is flushed and closed by the end
    // of the statement, before the check reads it.
    std::ofstream(root / "Quest/A Gate.json")
        << R"({"type": "QuestScriptable", "guid": "c1000000-0000-4000-8000-000000000001", "conditionType": "CUSTOM",
              "customEventTriggerTag": "Gate", "nextQuest": {"asset": "Quest/B Door"}})";
    std::ofstream(root / "Quest/B Door.json")
        << R"({"type": "QuestScriptable", "guid": "c1000000-0000-4000-8000-000000000001", "conditionType": "CUSTOM",
              "customEventTriggerTag": "Door"})";
    // Replaces the scene's whole text, leaving "Door" as the tag it offers.
    std::ofstream(root / "Scenes/Game.scene.json")
        << R"({"roots": [{"id": "door", "components": [{"type": "CustomTriggerEventTag", "fields": {"tag": "Door"}}]}]})";
    GameSetup::Install();
    engine::Resources::SetRoot(root.string());
    engine::Application::SetDataFolder((root / "data").string());
    const std::vector<std::string> lines = ContentCheck::Run();
    const std::string a = engine::Resources::DisplayName("Quest/A Gate.json");
    const std::string b = engine::Resources::DisplayName("Quest/B Door.json");
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(b + ": /guid: c1000000-0000-4000-8000-000000000001 is another quest's guid too"));
    EXPECT_TRUE(has(a + ": /customEventTriggerTag: no CustomTriggerEventTag in any scene has the tag 'Gate'; the quest "
                        "can never be cleared"));
    // An absence test passes on any change of wording, so keep this text in step with the message
    // expected for "Gate" above.
    EXPECT_FALSE(has(b + ": /customEventTriggerTag: no CustomTriggerEventTag in any scene has the tag 'Door'; the quest "
                         "can never be cleared"));
    // The content root is set through a static call and would carry over into later tests, so it
    // is put back before the folder goes.
    engine::Resources::SetRoot("content");
    fs::remove_all(root);
}
