// Resources by path and by folder, the cache, assets naming assets, and project settings.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Format.h"

namespace content_test {
namespace {

using engine::LogCapture;
using engine::Resources;

// One load is checked field by field, so a failure here points at the reading of a single kind of
// value: enum, colour, localised key, map, time, layer mask, rotation or named asset.
TEST_F(ContentTest, LoadsAnAssetWithItsFieldsAndItsNamedAssets) {
    Item* wood = Resources::Load<Item>("Item/Wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->GetName(), "Wood");
    EXPECT_EQ(wood->GetResourcePath(), "Item/Wood");
    EXPECT_EQ(wood->ID, 1);
    EXPECT_EQ(wood->kind, ItemKind::RESOURCE);
    EXPECT_FLOAT_EQ(wood->weight, 0.5f);
    EXPECT_EQ(engine::text::ToHtmlRGB(wood->tint), "8B5A2B");
    EXPECT_EQ(wood->title.key, "item_wood");
    EXPECT_EQ(wood->costs.at("gold"), 10);
    EXPECT_EQ(wood->available.hour, 9);
    // Layer names of the project settings.
    EXPECT_EQ(wood->hitMask.value, (1 << 8) | (1 << 10));
    // The two rotations are compared by the angle between them, which leaves room for rounding in
    // the stored value.
    EXPECT_NEAR(engine::math::Angle(wood->facing, engine::math::Euler(0, 90, 0)), 0.f, 1e-3);
    // The named asset is the cached one, not a copy.
    EXPECT_EQ(wood->upgrade.Get(), Resources::Load<Item>("Item/Stone"));
}

TEST_F(ContentTest, EachFileIsReadOnceAndMissingPathsAreRemembered) {
    Item* axe = Resources::Load<Item>("Item/Axe");
    ASSERT_NE(axe, nullptr);
    // The count is taken once Axe is in the cache, so the check at the end covers only what the
    // calls below read.
    int read = Resources::FilesRead();
    EXPECT_EQ(Resources::Load<Item>("Item/Axe"), axe);
    // Asked twice on purpose: neither request may raise the count of files read.
    EXPECT_EQ(Resources::Load<Item>("Item/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Item>("Item/Nope"), nullptr);
    // Notes is read while the folder is gone through but is not an Item, so the result holds three
    // entries and the read count still grows by one.
    EXPECT_EQ(Resources::LoadAll<Item>("Item").size(), 3u);
    // Axe names Wood which names Stone: all three were read with Axe; the folder adds only Notes.
    EXPECT_EQ(Resources::FilesRead(), read + 1);
}

// Axe names Wood, Wood names Stone and Stone names nothing. Following the handles must end in an
// empty one, and a later Load of Wood must give the very object that Axe's handle already points
// to.
TEST_F(ContentTest, AssetsNamingEachOtherLoadAsOnePair) {
    Item* axe = Resources::Load<Item>("Item/Axe");
    ASSERT_NE(axe, nullptr);
    Item* wood = axe->upgrade.Get();
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->upgrade->upgrade.Get(), nullptr);
    EXPECT_EQ(Resources::Load<Item>("Item/Wood"), wood);
}

TEST_F(ContentTest, FolderLoadsAreSortedByFileNameAndFilteredByType) {
    // Turns the assets into their resource paths, so one comparison checks content, order and
    // folder together.
    auto names = [](const std::vector<Item*>& items) {
        std::vector<std::string> out;
        for (Item* i : items) out.push_back(i->GetResourcePath());
        return out;
    };
    EXPECT_EQ(names(Resources::LoadAll<Item>("Item")), (std::vector<std::string>{"Item/Axe", "Item/Stone", "Item/Wood"}));
    // A trailing slash in the folder name makes no difference.
    EXPECT_EQ(names(Resources::LoadAll<Item>("Item/")), names(Resources::LoadAll<Item>("Item")));
    // Only files directly in the root count here; the Items in subfolders are left out.
    EXPECT_EQ(names(Resources::LoadAllAtRoot<Item>()), (std::vector<std::string>{"Starter"}));
    // Across folders the order follows the whole path: Equipment/Sword comes before Item/Axe,
    // although Axe sorts before Sword by file name.
    EXPECT_EQ(names(Resources::LoadAllInEveryFolder<Item>()),
              (std::vector<std::string>{"Equipment/Sword", "Item/Axe", "Item/Stone", "Item/Wood", "Starter"}));
    EXPECT_EQ(Resources::LoadAll<engine::Template>("UI").size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<Item>("NoSuchFolder").empty());
}

TEST_F(ContentTest, AskingForTheWrongTypeReturnsNone) {
    // The capture has to exist before the load, or the error would not be counted.
    LogCapture log;
    EXPECT_EQ(Resources::Load<engine::Template>("Item/Wood"), nullptr);
    EXPECT_EQ(log.Errors(), 1);
    // The refused request must not spoil the entry: asked for with its real type, the asset still
    // loads.
    EXPECT_NE(Resources::Load<Item>("Item/Wood"), nullptr);
}

TEST_F(ContentTest, UnloadAllFreesAssetsAndTheirHandlesTurnFalse) {
    // A Ref is held instead of a plain pointer, because the asset is freed below and only the
    // handle can still be asked about it.
    engine::Ref<Item> wood = Resources::Load<Item>("Item/Wood");
    ASSERT_TRUE(wood);
    Resources::UnloadAll();
    EXPECT_FALSE(wood);
    EXPECT_EQ(Resources::FilesRead(), 0);
    // UnloadAll also set the read count back to zero, and this load shows that the same path can
    // be read again afterwards.
    EXPECT_NE(Resources::Load<Item>("Item/Wood"), nullptr);
}

TEST_F(ContentTest, ProjectSettingsAndLayerNames) {
    const engine::ProjectSettings& s = engine::ProjectSettings::Get();
    EXPECT_EQ(s.applicationVersion, "1.3.0");
    EXPECT_EQ(s.applicationIdentifier, "com.islands.game");
    EXPECT_EQ(s.firstScene, "Sample");
    EXPECT_EQ(s.screenWidth, 1080);
    EXPECT_TRUE(s.HasTag("Respawn"));
    EXPECT_FALSE(s.HasTag("Boss"));
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);  // built-in names stay
    // An unknown name gives -1, which callers must test for before using the result as a shift
    // count.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(engine::LayerMask::GetMask({"Player", "Enemy"}), (1 << 8) | (1 << 9));
    // The settings act on a world only when applied to it; here the fixed time step of that world
    // becomes 0.025.
    s.ApplyTo(world);
    EXPECT_FLOAT_EQ(world.GetTime().fixedDeltaTime, 0.025f);
    // Forgetting the settings puts the layer table back.
    Resources::UnloadAll();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), -1);
}

TEST_F(ContentTest, RootWithoutSettingsUsesBuiltInOnesAndKeepsNamesSetByCode) {
    Resources::SetRoot(FixtureRoot("bad"));
    // Named before the settings are first asked for, so the test shows that falling back to the
    // built-in settings does not wipe names set by code.
    engine::LayerMask::SetLayerName(12, "Ghost");
    LogCapture log;
    const engine::ProjectSettings& s = engine::ProjectSettings::Get();
    EXPECT_TRUE(s.applicationVersion.empty());
    EXPECT_FLOAT_EQ(s.fixedDeltaTime, 0.02f);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Ghost"), 12);
    // The layer table is reached through static calls and not through the test's world, so the
    // name added here is taken out by hand.
    engine::LayerMask::ResetLayerNames();
    EXPECT_EQ(log.Errors(), 0);
    // A root without settings is worth one warning but is not an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace content_test
