// Reloading "Game" the way the game does it (the hero's revive; the cave's portal and back)
// leaves nothing behind: after two reloads, which fill the kept pools and make the managers
// made on first use, the live scene objects, every live engine object (components, loaded
// assets) and the colliders in physics stay within what those left, and no error is logged.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/world/WorldPortal.h"
#include "tests/game/startup/ShippedGameFixture.h"

using namespace engine;

namespace {

struct SceneReloadTest : shipped_game::ShippedGameTest {
    // Live objects by their path from the root, those kept across loads marked.
    std::map<std::string, int> Census() {
        std::map<std::string, int> out;
        world.ForEachObject([&](SceneObject* o) {
            if (o->IsDestroying()) return;
            std::string path = o->GetName();
            for (Transform* t = o->GetTransform()->GetParent(); t; t = t->GetParent())
                path = t->GetSceneObject()->GetName() + "/" + path;
            ++out[(world.IsDontDestroyOnLoad(o) ? "[kept] " : "") + path];
        }, true);
        return out;
    }
    // Frames until a fresh copy of `scene` is the active one, then a second for it to settle.
    void AwaitLoad(const std::string& scene, const Scene* before) {
        for (int i = 0; i < 600 && (&world.GetActiveScene() == before || world.GetActiveScene().name != scene); ++i)
            Frames(1);
        ASSERT_EQ(world.GetActiveScene().name, scene);
        Frames(60);
    }
    void Revive() {
        const Scene* before = &world.GetActiveScene();
        PlayerManager::Instance()->player()->Revive();
        AwaitLoad("Game", before);
    }
    // The hero walks into the open portal of the active scene that leads to `to`.
    void ThroughPortal(const std::string& to) {
        const Scene* before = &world.GetActiveScene();
        WorldPortal* portal = nullptr;
        for (WorldPortal* p : world.FindObjectsOfType<WorldPortal>())
            if (p->sceneName == to) portal = p;
        ASSERT_NE(portal, nullptr) << "no portal to " << to;
        portal->isUnlock = true;
        portal->OnTriggerEnter(PlayerManager::Instance()->player()->GetSceneObject()->GetComponent<Collider>());
        AwaitLoad(to, before);
    }
    void CaveAndBack() {
        ThroughPortal("Cave");
        ThroughPortal("Game");
    }
};

}  // namespace

TEST_F(SceneReloadTest, ReloadingGameKeepsTheLiveObjectsFlat) {
    const std::pair<const char*, std::function<void(SceneReloadTest&)>> ways[] = {
        {"revive", [](SceneReloadTest& t) { t.Revive(); }},
        {"cave and back", [](SceneReloadTest& t) { t.CaveAndBack(); }},
        {"both in turn", [](SceneReloadTest& t) { t.Revive(); t.CaveAndBack(); }},
    };
    StoredAccount();
    RunToGame();
    for (const auto& [name, reload] : ways) {
        SCOPED_TRACE(name);
        LogCapture log;
        for (int n = 0; n < 2; ++n) {
            reload(*this);
            ASSERT_FALSE(HasFatalFailure());
        }
        const size_t bound = world.ObjectCount();
        const size_t liveBound = Object::LiveObjectCount();
        const int colliderBound = world.GetSystem<PhysicsWorld>().RegisteredColliderCount();
        const auto first = Census();
        for (int n = 2; n < 5; ++n) {
            reload(*this);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_LE(Object::LiveObjectCount(), liveBound) << "after reload " << n + 1;
            EXPECT_LE(world.GetSystem<PhysicsWorld>().RegisteredColliderCount(), colliderBound) << "after reload " << n + 1;
            EXPECT_LE(world.ObjectCount(), bound) << "after reload " << n + 1;
            if (world.ObjectCount() <= bound) continue;
            auto now = Census();
            for (const auto& [path, count] : now)
                if (auto it = first.find(path); count > (it == first.end() ? 0 : it->second))
                    ADD_FAILURE() << path << ": " << (it == first.end() ? 0 : it->second) << " -> " << count;
        }
        for (const auto& e : log.Entries())
            if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
    }
}
