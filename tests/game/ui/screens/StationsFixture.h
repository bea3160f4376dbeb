/*
 * Builds a private content tree and a fixed clock for each station test, then gives the test ways
 * to set up a station, let it run and read the result. Orders may be queued through the world
 * record before the scene loads, which is how the catch-up tests start. Stations are then found by
 * name or made on the spot, and frames are run. Results are read from the inventory, the banners,
 * the analytics events, the flags and the cloud copy.
 */
#pragma once
// The shipped "Game" with the shipped equipment tiers and recipes, plus test recipes
// ("Craft/Test Apple", "Craft/Test Jelly": one of the item a unit, 2 s recipes, so 1 s a unit
// at a bench), and helpers to make stations where nothing else stands.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerMovement.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"
#include "game/records/SaveWorldData.h"
#include "game/ui/EquipmentUpgradeUI.h"
#include "game/ui/screens/UIFloatingCraft.h"
#include "game/ui/screens/UIFloatingEquipment.h"
#include "game/ui/screens/UIFloatingResource.h"
#include "game/world/WorldFloatingUI.h"
#include "tests/game/characters/CharactersFixture.h"

namespace stations_test {

constexpr int kWood = 1, kStone = 2, kPlank = 301, kApple = 10, kJelly = 601;
// Equipment ids are numbered apart from item ids: 1 is wood above and the first sword here.
constexpr int kSword1 = 1, kSword2 = 11, kSword3 = 21;

struct StationsTest : characters_test::CharactersTest {
    // Away from the scene's own stations, trees and creatures.
    const engine::Vector3 spot{-12.f, 0.f, -44.f};

    void SetUp() override {
        // Comes first because the steps below work under `root`, which the base fixture provides.
        CharactersTest::SetUp();
        namespace fs = std::filesystem;
        // create_symlink throws if the path is already taken, so whatever stands there goes first.
        fs::remove_all(root / "Equipment");
        fs::create_symlink(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Equipment", root / "Equipment");
        fs::remove_all(root / "Craft");
        // Craft is a real directory with one link per shipped recipe, not one link like Equipment,
        // so the test recipes are written here and not into the source tree. Their names must
        // differ from the shipped ones, since a write through a link would change its target.
        fs::create_directories(root / "Craft");
        for (const auto& e : fs::directory_iterator(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Craft"))
            fs::create_symlink(e.path(), root / "Craft" / e.path().filename());
        auto recipe = [&](const std::string& name, const std::string& item) {
            std::ofstream(root / "Craft" / (name + ".json"))
                << R"({"type": "CraftScriptable", "Recipe": [{"Item": {"asset": "Item/Stone"}, "Count": 1}],)"
                << R"( "Result": {"Item": {"asset": "Item/)" << item << R"("}, "Count": 1}, "time": 2})";
        };
        recipe("Test Apple", "Apple");
        recipe("Test Jelly", "Slime Jelly");
        engine::LocalClock::Set(engine::DateTime(2026, 3, 1, 9, 0, 0));
    }
    void TearDown() override {
        // The clock is set through static calls and would outlast this fixture, so later tests get
        // the system clock back.
        engine::LocalClock::UseSystemClock();
        CharactersTest::TearDown();
    }

    SaveWorldData::Controller& World() { return *SaveManager::Instance()->WorldController(); }
    // The raw record, for states the controller does not produce, such as a queue without an order
    // time.
    SaveWorldData& WorldData() { return *SaveManager::Instance()->GetSaveData<SaveWorldData>(); }
    int Count(int id) { return Inventory().GetItemCount(id); }
    void Give(int id, int count) { Inventory().GetItem(id, count); }

    // "Game" loaded, its fade gone, the hero at the spot.
    void LoadAtSpot() {
        LoadGame();
        Seconds(1.5f);
        PlaceHero(spot);
    }
    void PlaceHero(const engine::Vector3& at) { Hero()->GetSceneObject()->GetComponent<PlayerMovement>()->Warp(at); }

    // A station at `at` (x from the spot), set up by `configure` before it wakes.
    WorldFloatingUI* MakeStation(const std::string& name, const engine::Vector3& at,
                                 const std::function<void(WorldFloatingUI&)>& configure) {
        engine::SceneObject* o = world.CreateObject(name);
        // Kept inactive until `configure` has filled the fields, because enabling acts on them at
        // once: a bench credits its offline units and a resource station may hide itself. Queue
        // orders and move the clock before this call; the credited units can be read as soon as it
        // returns.
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
        auto* s = o->AddComponent<WorldFloatingUI>();
        configure(*s);
        o->SetActive(true);
        return s;
    }
    WorldFloatingUI* MakeBench(const std::string& recipe, const engine::Vector3& at, const std::string& name = "Bench") {
        return MakeStation(name, at, [&](WorldFloatingUI& s) {
            s.objectType = WorldFloatingUI::ObjectType::CRAFT;
            s.craftRecipe = engine::Ref<CraftScriptable>(engine::Resources::Load<CraftScriptable>("Craft/" + recipe));
        });
    }
    WorldFloatingUI* MakeAnvil(EquipmentType type, const engine::Vector3& at) {
        return MakeStation("Anvil", at, [&](WorldFloatingUI& s) {
            s.objectType = WorldFloatingUI::ObjectType::EQUIPMENT;
            s.equipmentType = type;
        });
    }
    static WorldFloatingUI* Named(engine::World& w, const std::string& name) {
        for (auto* s : w.FindObjectsOfType<WorldFloatingUI>(true))
            if (s->GetSceneObject()->GetName() == name) return s;
        return nullptr;
    }
    template <class P>
    static P* PanelOf(WorldFloatingUI* s) {
        // Null for a null station, a missing panel or a panel of another type, so one check in the
        // test covers all three.
        return s ? dynamic_cast<P*>(s->GetFloatingUI()) : nullptr;
    }
    // The active banners and what they show.
    std::vector<int> Banners() {
        std::vector<int> out;
        for (auto* b : world.FindObjectsOfType<EquipmentUpgradeUI>())
            if (b->GetSceneObject()->ActiveInHierarchy()) out.push_back(b->GetShownId());
        return out;
    }
    std::vector<std::string> RvEvents() {
        // Lets the workers finish first, so that events they are still recording are not missed.
        JoinWorkers();
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == "RV")
                for (const auto& p : e.parameters)
                    if (p.name == "RV_TYPE") out.push_back(std::get<std::string>(p.value));
        return out;
    }
    int FlagsStartingWith(const std::string& prefix) {
        int n = 0;
        // rfind from position 0 can match only at the start, and each match adds 1.
        for (const std::string& f : Flags()) n += f.rfind(prefix, 0) == 0;
        return n;
    }
    void UntilRewardedReady() {
        for (int i = 0; i < 600 && !Lumbrook::AdsManager::IsRewardedReady(); ++i) Settle();
        // The loop gives up after 600 rounds, so an ad that never loads fails here and does not
        // hang. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Lumbrook::AdsManager::IsRewardedReady());
    }
    std::string CloudChild(const std::string& child) {
        // Gives pending saves some frames to reach the cloud before the raw JSON text is read.
        Frames(20);
        return cloud.Peek("User/" + uid).Child(child).GetRawJsonValue();
    }
};

}  // namespace stations_test
