#pragma once
// The records over the content fixtures, and the world objects built in code: a build site
// with its pad and rows, islands with fences and scenery, a stand-in hero with the "Player"
// tag. The flying models and the beacons' spawns are counted through the world's seams.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/IslandInitialize.h"
#include "game/world/ObstacleFence.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldSeams.h"
#include "tests/game/records/RecordsFixture.h"

namespace world_test {

using records_test::Lines;

class WorldObjectsTest : public records_test::RecordsTest {
protected:
    int modelsMade = 0;
    Lines spawned;  // roots whose beacons spawned, in order
    engine::Ref<engine::SceneObject> hero;
    engine::Ref<engine::BoxCollider> heroCollider;

    void SetUp() override {
        RecordsTest::SetUp();
        Register();
        auto* h = world.CreateObject("Hero");
        h->SetTag("Player");
        heroCollider = engine::Ref<engine::BoxCollider>(h->AddComponent<engine::BoxCollider>());
        hero = engine::Ref<engine::SceneObject>(h);
        WorldSeams::heroTransform = [this] { return hero ? hero->GetTransform() : nullptr; };
        WorldSeams::generateDummyItem = [this](int, const engine::Vector3& p) {
            ++modelsMade;
            auto* o = world.CreateObject("Dummy");
            o->GetTransform()->SetPosition(p);
            return o;
        };
        WorldSeams::spawnBeacons = [this](engine::SceneObject* root) { spawned.push_back(root->GetName()); };
    }
    void TearDown() override {
        WorldSeams::Reset();
        RecordsTest::TearDown();
    }

    Item* Wood() { return engine::Resources::Load<Item>("Item/Wood"); }
    Item* Stone() { return engine::Resources::Load<Item>("Item/Stone"); }

    // A site with `rows` rows: pad "Ground", canvas "Canvas" with "Panel" and "Row i" texts.
    WorldCollector* MakeCollector(const std::string& guid, engine::Transform* parent = nullptr, int rows = 3) {
        auto* o = world.CreateObjectUnwoken("Site " + guid, parent);
        auto* c = o->AddComponent<WorldCollector>();
        c->collectGuid = guid;
        auto* ground = world.CreateObjectUnwoken("Ground", o->GetTransform());
        c->groundObject = engine::Ref<engine::SceneObject>(ground);
        auto* canvas = world.CreateObjectUnwoken("Canvas", o->GetTransform());
        c->uiCanvas = engine::Ref<engine::Canvas>(canvas->AddComponent<engine::Canvas>());
        auto* panel = world.CreateObjectUnwoken("Panel", canvas->GetTransform());
        c->panelObject = engine::Ref<engine::RectTransform>(panel->AddComponent<engine::RectTransform>());
        for (int i = 0; i < rows; ++i) {
            auto* row = world.CreateObjectUnwoken("Row " + std::to_string(i), panel->GetTransform());
            WorldCollector::ProgressUI ui;
            ui.Object = engine::Ref<engine::SceneObject>(row);
            ui.Text = engine::Ref<engine::Text>(row->AddComponent<engine::Text>());
            c->progressUI.push_back(ui);
        }
        world.Wake(o);
        return c;
    }
    std::string RowText(WorldCollector* c, int i) { return c->progressUI[i].Text->GetText(); }
    void Enter(WorldCollector* c) { static_cast<engine::Behaviour*>(c)->OnTriggerEnter(heroCollider.Get()); }
    void Exit(WorldCollector* c) { static_cast<engine::Behaviour*>(c)->OnTriggerExit(heroCollider.Get()); }
    int Held(int id) { return Inventory().GetItemCount(id); }

    // The records as a new run finds them: the device's store, then the user's cloud node.
    void Relaunch() {
        Flush();
        const std::string node = cloud.Peek("User/" + uid).GetRawJsonValue();
        world.DestroyImmediate(SaveManager::Instance());
        SaveManager::ClearRecordHooks();
        SaveRecordHooks::AddAll();
        SaveManager::RunRecordHooks();
        Database().SetUserID(uid);
        Manager().LoadFromDatabase(UserNode(node));
        Flush();
        cloud.ClearCalls();
        bus.clear();
        calls.clear();
    }
};

}  // namespace world_test
