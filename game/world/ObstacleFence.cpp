/*
 * Turns a path of corner points into a row of thin navigation obstacles. Generate first removes
 * the old segments through Clean, then builds one segment for each pair of neighbouring points, so
 * n points give n - 1 segments. The path is not closed by itself: a ring needs its first corner
 * repeated at the end. HasSegments tells the island set-up whether a fence still has to be
 * generated.
 */
#include "game/world/ObstacleFence.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"

using namespace engine;

void ObstacleFence::Root() {
    if (pathRoot) return;
    World& world = GetWorld();
    SceneObject* root = world.CreateObject("Root");
    root->GetTransform()->SetParent(GetTransform(), false);
    for (int i = 0; i < 2; ++i) world.CreateObject("P")->GetTransform()->SetParent(root->GetTransform(), false);
    pathRoot = Ref<Transform>(root->GetTransform());
}

// A list that holds only empty references counts as having no segments, so the set-up builds them.
bool ObstacleFence::HasSegments() const {
    for (const auto& f : fenceObjects)
        if (f) return true;
    return false;
}

void ObstacleFence::Clean() {
    // Destruction is immediate, so the old segments are gone before Generate adds new ones under
    // the same names.
    for (auto& f : fenceObjects)
        if (SceneObject* o = f.Get()) o->GetWorld().DestroyImmediate(o);
    fenceObjects.clear();
}

void ObstacleFence::Generate() {
    Clean();
    Transform* path = pathRoot.Get();
    if (!path) return;
    const auto& points = path->Children();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // path.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector3 a = points[i]->GetPosition();
        Vector3 b = points[i + 1]->GetPosition();
        // With heights dropped, the segment lies level and its length is the horizontal distance,
        // even when the corners sit at different heights.
        a.y = 0;
        b.y = 0;
        SceneObject* seg = GetWorld().CreateObject("F" + std::to_string(i));
        Transform* tf = seg->GetTransform();
        tf->SetParent(GetTransform(), false);
        // Corners (0,0,0) and (4,0,0) put the segment at (2,0,0) with its z axis along the path
        // and a scale of (0.1, 1, 4).
        tf->SetPositionAndRotation((a + b) * 0.5f, math::LookRotation(b - a));
        tf->SetLocalScale(Vector3(SEGMENT_WIDTH, 1.f, math::Distance(a, b)));
        auto* obstacle = seg->AddComponent<NavMeshObstacle>();
        // One unit in x and z leaves width and length to the segment's scale; the height of 100
        // makes up for the corners having been flattened to y 0.
        obstacle->size = Vector3(1.f, 100.f, 1.f);
        obstacle->carving = true;
        obstacle->carveOnlyStationary = false;
        fenceObjects.emplace_back(seg);
    }
}
