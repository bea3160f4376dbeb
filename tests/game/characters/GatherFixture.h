#pragma once
// The characters' shipped "Game" with the shipped tools (sword 1, pickaxe 2, axe 3, chest
// armour 100 and their tiers), a clear spot away from the scene's own trees and rocks, and
// helpers to put resources and creatures within the hero's reach.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Enemy.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerEquipment.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PlayerObjectDetector.h"
#include "game/foundation/ObjectPool.h"
#include "game/world/WorldEnviromentObject.h"
#include "tests/game/characters/CharactersFixture.h"

namespace gather_test {

struct GatherTest : characters_test::CharactersTest {
    const engine::Vector3 spot{-10.f, 0.f, -25.f};

    void SetUp() override {
        CharactersTest::SetUp();
        namespace fs = std::filesystem;
        fs::remove_all(root / "Equipment");
        fs::create_symlink(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Equipment", root / "Equipment");
    }

    // "Game" loaded, its fade gone, the hero at the spot facing +z.
    void LoadAtSpot() {
        LoadGame();
        Seconds(1.5f);
        PlaceHero(spot);
    }
    void PlaceHero(const engine::Vector3& at) {
        auto* movement = Hero()->GetSceneObject()->GetComponent<PlayerMovement>();
        movement->Warp(at);
        movement->angle = 90.f;  // facing +z, as after walking up the screen
        Hero()->GetTransform()->SetRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    }
    PlayerAttack* Attack() { return Hero()->GetSceneObject()->GetComponent<PlayerAttack>(); }

    // A two-phase resource of 10 health a phase paying 2 of `itemId` for each.
    WorldEnviromentObject* MakeResource(const engine::Vector3& at, EquipmentType tool = EquipmentType::AXE,
                                        int itemId = 1, const std::string& name = "Test Tree") {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetActive(false);
        o->SetLayer(9);
        o->GetTransform()->SetPosition(at);
        auto* c = o->AddComponent<engine::CapsuleCollider>();
        c->center = {0, 1, 0};
        c->radius = 0.5f;
        c->height = 2.f;
        engine::SceneObject* model = world.CreateObject("Model", o->GetTransform());
        auto* filter = model->AddComponent<engine::MeshFilter>();
        model->AddComponent<engine::MeshRenderer>();
        auto* r = o->AddComponent<WorldEnviromentObject>();
        r->guid = name + "-guid";
        r->canBreak = true;
        r->breakEquipmentType = tool;
        r->breakPerItem = ItemStack{engine::Ref<Item>(CharacterResources::GetItem(itemId)), 2};
        r->breakModelMesh = engine::Ref<engine::MeshFilter>(filter);
        r->breakPhaseDatas.resize(2);
        for (auto& p : r->breakPhaseDatas) p.Health = 10;
        o->SetActive(true);
        return r;
    }
    NPC* MakeSlime(const engine::Vector3& at) {
        NPC* npc = Spawn(MakeBeacon(at));
        Frames(2);
        return npc;
    }
    // Frames until the hero swings (true) or `frames` pass.
    bool UntilSwing(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (Attack()->isAttacking) return true;
            Frames(1);
        }
        return Attack()->isAttacking;
    }
    bool UntilSwingEnds(int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (!Attack()->isAttacking) return true;
            Frames(1);
        }
        return !Attack()->isAttacking;
    }
    int Count(int id) { return Inventory().GetItemCount(id); }
};

}  // namespace gather_test
