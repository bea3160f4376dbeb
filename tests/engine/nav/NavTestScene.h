#pragma once
// Ground pieces for the navigation tests: flat boxes whose top lies at y = 0.
#include "engine/core/World.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/WorldFixture.h"

namespace nav_test {

// A walkable slab spanning [minX, maxX] x [minZ, maxZ] with its top at y = 0.
inline engine::SceneObject* Slab(engine::World& world, const char* name, float minX, float maxX, float minZ,
                                 float maxZ, bool woken = true, int sceneHandle = 0) {
    engine::SceneObject* o =
        woken ? world.CreateObject(name) : world.CreateObjectUnwoken(name, nullptr, sceneHandle);
    o->GetTransform()->SetPosition({(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f});
    auto* src = o->AddComponent<engine::NavMeshSource>();
    src->size = {maxX - minX, 1.f, maxZ - minZ};
    return o;
}

}  // namespace nav_test
