// How the content check places what the game logs, and the rules a later piece adds: its own
// rule and its own GUID-saving component are reported beside the generic ones.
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
using nlohmann::json;

namespace {

ContentFile Scene(const json& doc) {
    ContentFile f;
    f.kind = ContentFile::Kind::Scene;
    f.path = "Game";
    // The name that reports start with; `path` is the short resource name.
    f.file = "content/Scenes/Game.scene.json";
    f.doc = doc;
    // Built from f.doc, so the document has to be stored first.
    f.tree = ContentTree::Of(f.doc);
    return f;
}

}  // namespace

TEST(ContentLinesTest, ALoggedLineGetsTheFileAndThePointerOfTheObjectItNames) {
    engine::Resources::SetRoot("content");
    // "Site" is the beginning of "Site 2", so a name has to match as a whole. Pointers count array
    // positions from 0: "Site 2" is the second child of the first root, /roots/0/children/1.
    const ContentFile f = Scene(json::parse(R"({"roots": [
        {"name": "Forest Island", "children": [{"name": "Site"}, {"name": "Site 2"}]},
        {"name": "Rock 3"}, {"name": "Tree"}, {"name": "Tree"}]})"));
    struct Case {
        std::string logged, reported;
    };
    // A bare object path is replaced by its pointer, and text after the name is kept. With a type
    // name in front, the whole line stays and the pointer goes before it. A line that already
    // begins with its content file comes back unchanged.
    const Case cases[] = {
        {"Forest Island/Site 2: the build site has no collectGuid",
         "content/Scenes/Game.scene.json: /roots/0/children/1: the build site has no collectGuid"},
        {"Forest Island islandDatas/0: recipe line 1 names item 2 a second time",
         "content/Scenes/Game.scene.json: /roots/0: islandDatas/0: recipe line 1 names item 2 a second time"},
        {"WorldEnviromentObject Rock 3: no GUID; its break cannot be saved",
         "content/Scenes/Game.scene.json: /roots/1: WorldEnviromentObject Rock 3: no GUID; its break cannot be saved"},
        // Two objects share the name: only the file can be given.
        {"WorldEnviromentObject Tree: no GUID", "content/Scenes/Game.scene.json: WorldEnviromentObject Tree: no GUID"},
        {"content/Item/Axe.json: /upgrade: no asset at 'Item/Stonee'", "content/Item/Axe.json: /upgrade: no asset at 'Item/Stonee'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentCheck::PlaceLine(c.logged, &f), c.reported);
}

TEST(ContentLinesTest, ARuleAndASavedGuidALaterPieceAddsAreReported) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("islands-contentlines-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(ISLANDS_FIXTURES_DIR) / "check/base", root, fs::copy_options::recursive);
    // Replaces the fixture's scene with two portals of the same name. The unnamed stream closes at
    // the end of this statement, so the file is complete before the check reads it.
    std::ofstream(root / "Scenes/Game.scene.json") << R"({"roots": [
        {"id": "a", "active": false, "components": [{"type": "WorldPortal", "fields": {"portalName": "Door"}}]},
        {"id": "b", "active": false, "components": [{"type": "WorldPortal", "fields": {"portalName": "Door"}}]}]})";
    GameSetup::Install();
    engine::Resources::SetRoot(root.string());
    // Inside the temporary folder, so whatever is saved there goes with it at the end.
    engine::Application::SetDataFolder((root / "data").string());
    ContentCheck::AddRule("every item named", [](const CheckedContent& content, ContentReport& report) {
        // value() gives "" for a document without a type, so such an asset is skipped. The
        // expected list has one line from this rule, for Wood.
        for (const ContentFile& f : content.files)
            if (f.kind == ContentFile::Kind::Asset && f.doc.value("type", "") == "Item") report.Add(f, "/ID", "seen");
    });
    // From here a WorldPortal's portalName counts as a saved GUID, so the two "Door" entries
    // clash. One line is reported, at the second portal, and it names the place of the first.
    ContentCheck::AddSavedGuid({"WorldPortal", "portalName", "portal", "portal", nullptr});
    const std::vector<std::string> lines = ContentCheck::Run();
    // Worked out while the temporary root is still set, as the reported names were.
    const std::string file = engine::Resources::DisplayName("Scenes/Game.scene.json");
    // The rules run in the order they were added; the generic ones are added at the first run.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         engine::Resources::DisplayName("Item/Wood.json") + ": /ID: seen",
                         file + ": /roots/1/components/0/fields/portalName: the GUID 'Door' of this portal is also at " +
                             file + ": /roots/0/components/0/fields/portalName"}));
    EXPECT_NE(std::find(ContentCheck::RuleNames().begin(), ContentCheck::RuleNames().end(), "every item named"),
              ContentCheck::RuleNames().end());
    // The root goes back before the folder is deleted, so later tests do not look for content in a
    // folder that is gone.
    engine::Resources::SetRoot("content");
    fs::remove_all(root);
}
