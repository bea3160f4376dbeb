// Broken content: one error naming the file and the JSON pointer, the load returns none,
// and the rest of the content still loads.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"

namespace content_test {
namespace {

using engine::LogCapture;
using engine::Resources;

class BadInputTest : public ContentTest {
protected:
    void SetUp() override {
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
        EXPECT_EQ(log.Entries().back().text.rfind(expected, 0), 0u) << log.Entries().back().text;
        // Asked again: remembered, not reported again.
        EXPECT_EQ(Resources::Load(c.path), nullptr);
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
    Resources::Load("WrongField");
    Item* good = Resources::Load<Item>("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->ID, 7);
    // An asset naming a broken one loads, with the reference empty: the broken file was reported already.
    Item* user = Resources::Load<Item>("UsesBroken");
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->upgrade);
    EXPECT_EQ(log.Errors(), 1);
    // A folder load passes over the broken files and reports each once.
    log.Clear();
    auto all = Resources::LoadAllAtRoot<Item>();
    std::vector<std::string> names;
    for (Item* i : all) names.push_back(i->GetResourcePath());
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "Misspelt", "UsesBroken"}));
    EXPECT_EQ(log.Errors(), 5);  // the other five broken files at the root; WrongField was reported before
}

TEST_F(BadInputTest, BrokenSceneIsNotLoadedAndTheWorldGoesOn) {
    auto& scenes = world.GetSystem<engine::SceneManager>();
    engine::Ref<engine::SceneObject> before(world.CreateObject("Before"));
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_NE(log.Entries().back().text.find("Scenes/Broken.scene.json: /roots/1/components/0/fields/speed: expected a number"),
              std::string::npos);
    EXPECT_TRUE(before);
    Frames(2);
}

}  // namespace
}  // namespace content_test
