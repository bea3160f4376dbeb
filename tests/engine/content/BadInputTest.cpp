// Broken content: one error naming the file and the JSON pointer, the load returns none,
// and the rest of the content still loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ContentTestTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneManager.h"
#include "engine/reflect/Registration.h"

namespace content_test {
namespace {

using engine::LogCapture;
using engine::Resources;

class BadInputTest : public ContentTest {
protected:
    void SetUp() override {
        // Must come first: the base registers the types and points the root at the good fixtures,
        // which the next line then replaces.
        ContentTest::SetUp();
        Resources::SetRoot(FixtureRoot("bad"));
    }
};

TEST_F(BadInputTest, EachBrokenFileIsOneErrorWithFileAndPointer) {
    struct Case {
        const char* path;
        const char* file;
        const char* pointerAndMessage;
    };
    // The expected text goes on directly after the file name, so each entry begins with a colon.
    // Prefab pointers run through the tree, so /root/children/0/components/0 is the first
    // component of the first child.
    const Case cases[] = {
        {"Syntax", "Syntax.json", ": JSON syntax error at line 1"},
        {"UnknownType", "UnknownType.json", ": /type: unknown type 'Gadget'"},
        {"WrongField", "WrongField.json", ": /ID: expected a number"},
        {"WrongListItem", "WrongListItem.json", ": /tiers/1: expected a number"},
        {"DanglingRef", "DanglingRef.json", ": /upgrade: no object or component has the id 'nothing'"},
        {"MissingAsset", "MissingAsset.json", ": /upgrade: no asset at 'Item/Nope'"},
        {"UI/WrongField", "UI/WrongField.prefab.json", ": /root/components/1/fields/speed: expected a number"},
        {"UI/Dangling", "UI/Dangling.prefab.json",
         ": /root/children/0/components/0/fields/target: no object or component has the id 'ghost'"},
        {"UI/UnknownComponent", "UI/UnknownComponent.prefab.json", ": /root/components/0/type: unknown type 'Teleporter'"},
        {"UI/WrongRefType", "UI/WrongRefType.prefab.json", ": /root/components/1/fields/partner: 'counter' is not a Mover"},
        {"UI/BadLayer", "UI/BadLayer.prefab.json", ": /root/layer: no layer is named 'Nowhere'"},
        {"UI/DuplicateId", "UI/DuplicateId.prefab.json", ": /root/children/0/id: the id 'a' is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        ASSERT_EQ(log.Errors(), 1);
        std::string expected = FixtureRoot("bad") + c.file + c.pointerAndMessage;
        // Searching backwards from position 0 is a test for a prefix. File, pointer and the start
        // of the message must match, while the rest, such as the column of a syntax error, may
        // vary.
        EXPECT_EQ(log.Entries().back().text.rfind(expected, 0), 0u) << log.Entries().back().text;
        // Asked again: remembered, not reported again.
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        // Still 1 because the same log is used for both loads: the failure is remembered along
        // with the path.
        EXPECT_EQ(log.Errors(), 1);
    }
}

TEST_F(BadInputTest, MisspeltFieldsAreWarnedAboutAndTheRestLoads) {
    LogCapture log;
    Item* item = Resources::Load<Item>("Misspelt");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID, 8);
    auto* t = Resources::Load<engine::Template>("UI/Misspelt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(log.Errors(), 0);
    // An unknown field is only a warning and the object is still built, so the count of errors
    // above stays 0. The pointer shows the name as it is spelt in the file.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Misspelt.json: /wieght: 'Item' has no field 'wieght'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Misspelt.prefab.json: /root/components/0/fields/sped: 'Mover'"), 1);
    // Placing the template does not warn again.
    log.Clear();
    ASSERT_NE(engine::Instantiate(t), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

// A type registered by name only (no field list) cannot read its fields: say so, once.
class BareCounter : public Counter {};

TEST_F(BadInputTest, FieldsOfATypeRegisteredWithoutItsFieldListAreWarnedAbout) {
    // Makes the entry by hand instead of through RegisterComponent, which leaves it without a
    // field list. The result is held by reference, so the two assignments below change the
    // registered entry itself.
    engine::TypeInfo& info = engine::TypeRegistry::Get().Entry(typeid(BareCounter), "BareCounter");
    info.isComponent = true;
    info.create = [] { return std::unique_ptr<engine::Object>(new BareCounter()); };
    LogCapture log;
    auto* t = Resources::Load<engine::Template>("UI/Bare");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Bare.prefab.json: /root/components/0/fields: 'BareCounter' was "
                                                   "registered without its field list"),
              1);
}

TEST_F(BadInputTest, TheRestStillLoads) {
    LogCapture log;
    // Loaded first and its result ignored, so that the one error counted further down is known to
    // come from here.
    Resources::Load("WrongField");
    Item* good = Resources::Load<Item>("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->ID, 7);
    // An asset naming a broken one loads, with the reference empty: the broken file was reported already.
    Item* user = Resources::Load<Item>("UsesBroken");
    ASSERT_NE(user, nullptr);
    // The reference is left empty instead of making the asset that holds it fail as well.
    EXPECT_FALSE(user->upgrade);
    EXPECT_EQ(log.Errors(), 1);
    // A folder load passes over the broken files and reports each once.
    log.Clear();
    // Prefabs and the files in subfolders are not in the result, and the names are compared in
    // order, so the folder load has to return them sorted as listed.
    auto all = Resources::LoadAllAtRoot<Item>();
    std::vector<std::string> names;
    for (Item* i : all) names.push_back(i->GetResourcePath());
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "Misspelt", "UsesBroken"}));
    // They are Syntax, UnknownType, WrongListItem, DanglingRef and MissingAsset from the table of
    // the first test. Misspelt gives a warning, which this does not count.
    EXPECT_EQ(log.Errors(), 5);  // the other five broken files at the root; WrongField was reported before
}

TEST_F(BadInputTest, BrokenSceneIsNotLoadedAndTheWorldGoesOn) {
    auto& scenes = world.GetSystem<engine::SceneManager>();
    // Held through a reference so that the check after the failed load can tell whether the object
    // is still alive, without touching a pointer that might be dead.
    engine::Ref<engine::SceneObject> before(world.CreateObject("Before"));
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_NE(log.Entries().back().text.find("Scenes/Broken.scene.json: /roots/1/components/0/fields/speed: expected a number"),
              std::string::npos);
    EXPECT_TRUE(before);
    // Stepping the world shows that the failed load left nothing half-built that would break an
    // update.
    Frames(2);
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Numbers the JSON library or the field cannot hold: one error with file and pointer, never
// an exception out of the load or a conversion that does not fit.
TEST_F(BadInputTest, NumbersThatDoNotFitAreOneErrorEach) {
    struct Case {
        const char* path;
        const char* pointerAndMessage;
    };
    // 1e999 is beyond the largest double, about 1.8e308, so the parser itself gives up and its
    // message has a line and column. The others parse and fail at the field: 7 is a small enough
    // number, but ItemKind only has 0 to 2.
    const Case cases[] = {
        {"Numbers/Overflow", ": /ID: JSON number out of range at line 1, column 24: number overflow parsing '1e999'"},
        {"Numbers/HugeInteger", ": /ID: the number is out of range"},
        {"Numbers/HugeTier", ": /tiers/1: the number is out of range"},
        {"Numbers/EnumNumber", ": /kind: 7 is not one of this field's values"},
        {"Numbers/EnumOutOfRange", ": /kind: the number is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        ASSERT_EQ(log.Errors(), 1);
        std::string expected = FixtureRoot("bad") + c.path + ".json" + c.pointerAndMessage;
        // Compares the whole text, unlike the prefix test used for the other broken files, so
        // nothing may follow the message.
        EXPECT_EQ(log.Entries().back().text, expected);
    }
}

// Nesting far past anything content uses is refused while the text is read, before any
// recursive walk could run out of stack.
class TempContentTest : public ContentTest {
protected:
    // The process id keeps test runs that share the temporary folder out of each other's files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("islands-badinput-" + std::to_string(::getpid()));
    void SetUp() override {
        ContentTest::SetUp();
        // Needed before any Write into Scenes, because an output stream does not create missing
        // folders.
        std::filesystem::create_directories(root / "Scenes");
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The base goes first, so the assets are unloaded and the root is moved away before the
        // folder is deleted.
        ContentTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the caller goes on to load it.
        std::ofstream(root / file) << text;
    }
};

// Builds objects nested through their children lists around one leaf. Each step adds two levels of
// JSON, an object and an array: depth 1 gives an object, its array and the leaf, three levels in
// all.
std::string NestedChildren(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "{\"name\": \"n\", \"children\": [";
        close += "]}";
    }
    return open + "{\"name\": \"leaf\"}" + close;
}

TEST_F(TempContentTest, DeepNestingIsOneErrorNotAStackOverflow) {
    Write("Deep.prefab.json", "{\"root\": " + NestedChildren(20000) + "}");
    Write("Scenes/Deep.scene.json", "{\"roots\": [" + NestedChildren(20000) + "]}");
    Write("DeepField.json", "{\"type\": \"Item\", \"tiers\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    LogCapture log;
    EXPECT_EQ(Resources::Load("Deep"), nullptr);
    EXPECT_EQ(Resources::Load("DeepField"), nullptr);
    EXPECT_FALSE(world.GetSystem<engine::SceneManager>().LoadScene("Deep"));
    EXPECT_EQ(log.Errors(), 3);
    // 20000 steps make over 40000 levels and the field has 200000, all far past the limit of 512.
    // The same message for the prefab, the scene and the plain asset shows that they share the
    // check.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "JSON nested deeper than 512 levels at line 1, column"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "DeepField.json: /tiers/0/0/0/0"), 1);
    // Nesting as deep as content uses still loads.
    Write("Shallow.prefab.json", "{\"root\": " + NestedChildren(100) + "}");
    log.Clear();
    // 100 steps make 202 levels: the root object, two for each step, and the leaf. That stays
    // under 512.
    EXPECT_NE(Resources::Load("Shallow"), nullptr);
    EXPECT_EQ(log.Errors(), 0);
}

// Settings the field types accept but the engine cannot use: one error each, default kept.
TEST_F(TempContentTest, UnusableSettingsAreOneErrorEachAndKeepTheirDefaults) {
    // The base setup creates only Scenes, and the settings file is written into this folder.
    std::filesystem::create_directories(root / "Settings");
    struct Case {
        const char* fields;
        const char* error;
    };
    // The first three name a first scene so that its absence does not add a second error; the last
    // leaves it out on purpose.
    const Case cases[] = {
        {R"("firstScene": "A", "fixedDeltaTime": -0.02)", "/fixedDeltaTime: the fixed step must be more than 0 seconds"},
        {R"("firstScene": "A", "screenWidth": -1080)", "/screenWidth: a screen size is more than 0 pixels; 1080x1920"},
        {R"("firstScene": "A", "screenHeight": 0)", "/screenHeight: a screen size is more than 0 pixels"},
        {R"("scenes": ["A"])", "Project.json: /firstScene: the project names no first scene to load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Write("Settings/Project.json", std::string(R"({"type": "ProjectSettings", )") + c.fields + "}");
        // Each case rewrites the same file, so settings loaded in the case before must be dropped
        // or Get could return those.
        Resources::UnloadAll();
        LogCapture log;
        const engine::ProjectSettings& s = engine::ProjectSettings::Get();
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
        // Checked for every case, so a bad value in one field must leave the other settings at
        // their defaults too.
        EXPECT_FLOAT_EQ(s.fixedDeltaTime, 0.02f);
        EXPECT_EQ(s.screenWidth, 1080);
        EXPECT_EQ(s.screenHeight, 1920);
        s.ApplyTo(world);
        // The default has to reach the world as well, not the refused -0.02.
        EXPECT_FLOAT_EQ(world.GetTime().fixedDeltaTime, 0.02f);
    }
}

TEST_F(BadInputTest, AVeryLongUnknownFieldNameIsCutAndShownOnce) {
    const std::string name(5000, 'x');
    LogCapture log;
    engine::ReadContext c("Long.json");
    Item item;
    nlohmann::json fields = {{name, 1}};
    engine::WarnUnknownFields(*engine::TypeRegistry::Get().Find(typeid(Item)), item, fields, c, "");
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& text = log.Entries().back().text;
    // The whole text is compared: the first 64 of the 5000 characters, then dots and the length.
    // The second half of the message does not repeat the name, as it does for short ones.
    EXPECT_EQ(text, "Long.json: /" + name.substr(0, 64) +
                        "...: 'Item' has no field of this name (5000 characters long); it is left out");
}

}  // namespace
}  // namespace content_test
