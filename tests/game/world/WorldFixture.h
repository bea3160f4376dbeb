/*
 * Each test gets the base fixture's set-up first, then the world types, the resource root and the
 * string table, and last an empty user node loaded into the records and flushed. MakeResource
 * turns a ResourceSpec into a live breakable object in the test's world, and Count reads from the
 * inventory what breaking it has paid.
 */
#pragma once
// Resources and pickups on the records of a signed-in account, with the gathering content of
// the test fixtures (tools of tiers 1 to 3, wood, stone, a food) as the resource root.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Equipment.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldTypes.h"
#include "services/localization/TestLocalization.h"
#include "tests/game/records/RecordsFixture.h"

namespace world_test {

class WorldTest : public records_test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        RegisterWorldTypes();
        engine::Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/gather");
        services::UseLocalization(strings);
        Register();
        Manager().LoadFromDatabase(UserNode("{}"));
        Flush();
    }

    // Undoes SetUp in reverse: the string table is withdrawn before the base fixture goes down, so
    // the next test does not start with this one's strings.
    void TearDown() override {
        services::UseLocalization(nullptr);
        RecordsTest::TearDown();
    }

    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();

    static Equipment* Tool(int id) { return CharacterResources::GetEquipment(id); }
    static Item* ItemById(int id) { return CharacterResources::GetItem(id); }

    struct ResourceSpec {
        // Health of each phase in turn; the default adds up to 30.
        std::vector<int> phases{10, 10, 10};
        // May be shorter than phases: {0, 2} with three phases gives the tiers 0, 2, 0.
        std::vector<int> tiers;  // per phase; 0 when missing
        EquipmentType tool = EquipmentType::AXE;
        int itemId = 1;
        int perCount = 2;
        bool canRegen = false;
        float regenTime = 5.f;
        std::string guid = "rock-1";
    };

    // A resource with a model child (mesh filter and renderer) and, when it regrows, a stump.
    WorldEnviromentObject* MakeResource(const ResourceSpec& s, const std::string& name = "Resource") {
        engine::SceneObject* o = world.CreateObject(name);
        // Kept inactive until all fields below are filled in, so that whatever runs on activation
        // finds the GUID, the phases and the mesh in place.
        o->SetActive(false);
        engine::SceneObject* model = world.CreateObject("Model", o->GetTransform());
        auto* filter = model->AddComponent<engine::MeshFilter>();
        model->AddComponent<engine::MeshRenderer>();
        auto* r = o->AddComponent<WorldEnviromentObject>();
        r->guid = s.guid;
        r->canBreak = true;
        r->breakEquipmentType = s.tool;
        r->breakPerItem = ItemStack{engine::Ref<Item>(ItemById(s.itemId)), s.perCount};
        r->breakModelMesh = engine::Ref<engine::MeshFilter>(filter);
        for (size_t i = 0; i < s.phases.size(); ++i) {
            WorldEnviromentObject::PhaseData p;
            p.Health = s.phases[i];
            p.EquipmentRequireTier = i < s.tiers.size() ? s.tiers[i] : 0;
            r->breakPhaseDatas.push_back(p);
        }
        r->canRegen = s.canRegen;
        r->regenTime = s.regenTime;
        // Without regrowth regenObject stays unset, and no stump is created.
        if (s.canRegen) r->regenObject = engine::Ref<engine::SceneObject>(world.CreateObject("Stump", o->GetTransform()));
        o->SetActive(true);
        return r;
    }

    int Count(int id) { return Inventory().GetItemCount(id); }
};

}  // namespace world_test
