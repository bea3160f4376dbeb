/*
 * Checks the data side of renderers: who owns materials and meshes, how bounds follow transforms
 * and bones, and what bad indices do. The shared pattern is copy on first access: a renderer or
 * mesh filter points at a shared asset until a caller asks for its own, then keeps and returns
 * that copy. Tests hold the asset beside the copy, change one and check the other. Rejected calls
 * are counted through LogCapture, opened just before them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

using RendererTest = testing_support::WorldTest;

TEST_F(RendererTest, MaterialsAreCopiedOncePerRendererAndLeaveTheAssetAlone) {
    Material asset;
    asset.SetName("Skin");
    asset.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    asset.SetTextureOffset("_BaseMap", {0.25f, 0.5f});
    Material face;
    face.SetName("Face");

    auto* a = world.CreateObject("A")->AddComponent<SkinnedMeshRenderer>();
    auto* b = world.CreateObject("B")->AddComponent<SkinnedMeshRenderer>();
    // One material sits in two slots on purpose, to show that copies are made per slot and not per
    // distinct material.
    a->SetSharedMaterials({&asset, &face, &face});
    b->SetSharedMaterials({&asset});

    // This getter makes the copies. The shared getters don't, which is why b still shows the asset
    // itself further down.
    std::vector<Material*> mats = a->GetMaterials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_NE(mats[0], &asset);
    EXPECT_NE(mats[1], mats[2]);  // each slot owns its own copy
    EXPECT_EQ(mats[0]->GetName(), "Skin (Instance)");
    EXPECT_EQ(mats[0]->GetColor(), asset.GetColor());
    EXPECT_EQ(mats[0]->GetTextureOffset("_BaseMap"), Vector2(0.25f, 0.5f));

    // Changes the copy in the last slot; the face asset has to keep its offset of (0, 0).
    mats[2]->SetTextureOffset("_BaseMap", {0.5f, 0.75f});
    mats[0]->SetColor("_BaseColor", Color(1, 0, 0, 1));
    EXPECT_EQ(asset.GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(face.GetTextureOffset("_BaseMap"), Vector2(0, 0));
    EXPECT_EQ(b->GetSharedMaterial(), &asset);

    // Asking again returns the same copies, which the shared list now shows.
    EXPECT_EQ(a->GetMaterial(2), mats[2]);
    EXPECT_EQ(a->GetMaterial(2)->GetTextureOffset("_BaseMap"), Vector2(0.5f, 0.75f));
    EXPECT_EQ(a->GetSharedMaterials()[0], mats[0]);
    EXPECT_TRUE(a->OwnsMaterial(mats[1]));

    LogCapture log;
    // There are three slots, 0 to 2, so index 3 gives null and one error.
    EXPECT_EQ(a->GetMaterial(3), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(RendererTest, MaterialPropertiesByName) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Alpha"));
    // Unset properties have defaults and don't fail: white for a colour and (1, 1) for a texture
    // scale.
    EXPECT_EQ(m.GetColor("_Missing"), Color::White());
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vector2(1, 1));
    m.SetFloat("_Alpha", 0.3f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.3f);
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    auto copy = m.Copy();
    // A copy has property values of its own, so writing to it leaves the source at 0.3.
    copy->SetFloat("_Alpha", 0.9f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.3f);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Alpha"), 0.9f);
}

TEST_F(RendererTest, AdoptedMaterialLivesWithTheRenderer) {
    auto* r = world.CreateObject("Fill")->AddComponent<MeshRenderer>();
    // Ownership moves to the renderer, and the raw pointer is valid as long as the renderer lives.
    // The Ref doesn't keep the material alive; it turns false when the material goes.
    Material* m = r->AdoptMaterial(std::make_unique<Material>());
    Ref<Material> ref(m);
    EXPECT_EQ(r->GetMaterial(), m);  // already its own: no second copy
    world.DestroyImmediate(r->GetSceneObject());
    EXPECT_FALSE(ref);
}

TEST_F(RendererTest, MeshBuiltByCodeAndWorldBounds) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices({{-1, 0, -2}, {1, 0, -2}, {1, 1, 2}, {-1, 1, 2}});
    EXPECT_TRUE(mesh->SetTriangles({0, 2, 1, 0, 3, 2}));
    {
        LogCapture log;
        // With four vertices, index 4 is one past the end; the next call passes two indices, which
        // make no whole triangle. Both are refused and the six earlier indices remain.
        EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
        EXPECT_FALSE(mesh->SetTriangles({0, 1}));
        EXPECT_EQ(log.Errors(), 2);
        EXPECT_EQ(mesh->triangles.size(), 6u);
    }
    // The bounds are computed here from the vertices: x from -1 to 1, y from 0 to 1 and z from -2
    // to 2.
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->bounds.center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(mesh->bounds.Size(), Vector3(2, 1, 4));

    SceneObject* o = world.CreateObject("Model");
    auto* filter = o->AddComponent<MeshFilter>();
    auto* renderer = o->AddComponent<MeshRenderer>();
    // The filter takes ownership, so the local pointer is empty from here on; the renderer finds
    // the mesh through the filter on the same object.
    filter->AdoptMesh(std::move(mesh));
    o->GetTransform()->SetPosition({10, 0, 0});
    o->GetTransform()->SetEulerAngles({0, 90, 0});
    o->GetTransform()->SetLocalScale({2, 2, 2});
    Bounds b = renderer->GetBounds();
    // Turned a quarter: the 4-long z side now lies along x, doubled by the scale.
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    // The local centre height of 0.5 is doubled by the scale, and the position adds nothing in y.
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.Size().x, 8, 1e-4f);
    EXPECT_NEAR(b.Size().y, 2, 1e-4f);
    EXPECT_NEAR(b.Size().z, 4, 1e-4f);

    // A skinned renderer takes the bounds of its own mesh.
    Mesh body;
    body.SetVertices({{0, 0, 0}, {0, 2, 0}, {1, 1, 1}});
    body.RecalculateBounds();
    auto* skin = world.CreateObject("Body")->AddComponent<SkinnedMeshRenderer>();
    // With no mesh the bounds have zero size, and asking for them is allowed.
    EXPECT_EQ(skin->GetBounds().Size(), Vector3(0, 0, 0));
    skin->SetSharedMesh(&body);
    EXPECT_EQ(skin->GetBounds().Size(), Vector3(1, 2, 1));
}

TEST_F(RendererTest, MeshFilterCopiesTheSharedMeshOnFirstWrite) {
    Mesh asset;
    asset.SetVertices({{0, 0, 0}});
    auto* f = world.CreateObject("M")->AddComponent<MeshFilter>();
    // With nothing shared there is nothing to copy, so the result is null and not an empty mesh.
    EXPECT_EQ(f->GetMesh(), nullptr);
    f->SetSharedMesh(&asset);
    Mesh* own = f->GetMesh();
    ASSERT_NE(own, &asset);
    own->vertices.push_back({1, 1, 1});
    EXPECT_EQ(asset.VertexCount(), 1);
    // The second call returns the same copy; a fresh one would lose the vertex just added.
    EXPECT_EQ(f->GetMesh(), own);
}

TEST_F(RendererTest, LineRendererPointsAndSpace) {
    SceneObject* o = world.CreateObject("Shape");
    o->GetTransform()->SetPosition({0, 0.2f, 5});
    auto* line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->numCornerVertices = 5;
    line->SetCastShadows(false);
    line->receiveShadows = false;
    line->SetPositions({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}});
    EXPECT_EQ(line->GetPositionCount(), 3);
    // Points are local because useWorldSpace is off: (0, 0, 1) plus the object's (0, 0.2, 5) gives
    // (0, 0.2, 6).
    EXPECT_EQ(line->GetWorldPosition(1), Vector3(0, 0.2f, 6));
    EXPECT_EQ(line->shadowCastingMode, ShadowCastingMode::Off);
    // Growing the count keeps the line valid by filling the new point with zero.
    line->SetPositionCount(4);
    EXPECT_EQ(line->GetPosition(3), Vector3(0));
    LogCapture log;
    // Valid indices are now 0 to 3. Writing to 4 and reading from -1 log one error each, and the
    // bad read yields a zero vector.
    line->SetPosition(4, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(-1), Vector3(0));
    EXPECT_EQ(log.Errors(), 2);
    Bounds b = line->GetBounds();
    // Local z runs from 0 to 1, so the centre is 5 + 0.5 once the object's position is added.
    EXPECT_NEAR(b.center.z, 5.5f, 1e-5f);
}

TEST_F(RendererTest, SkinnedBoundsFollowTheBones) {
    Mesh body;
    // The arguments are centre and size. The thinnest side is 0.5, so its half, 0.25, becomes the
    // margin around the bones.
    body.bounds = Bounds(Vector3(0, 1, 0), Vector3(1, 2, 0.5f));
    SceneObject* character = world.CreateObject("Character");
    auto* skin = character->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(&body);
    Transform* hips = world.CreateObject("Hips", character->GetTransform())->GetTransform();
    Transform* head = world.CreateObject("Head", hips)->GetTransform();
    hips->SetLocalPosition({0, 1, 0});
    head->SetLocalPosition({0, 0.8f, 0});
    skin->bones = {Ref<Transform>(hips), Ref<Transform>(head)};
    // The ragdoll falls over and slides away from the character's own transform.
    hips->SetPosition({5, 0.2f, 0});
    head->SetPosition({5.8f, 0.2f, 0});
    Bounds b = skin->GetBounds();
    EXPECT_TRUE(b.Contains({5, 0.2f, 0}));
    EXPECT_TRUE(b.Contains({5.8f, 0.2f, 0}));
    EXPECT_FALSE(b.Contains({0, 1, 0}));
    // The bones span x from 5 to 5.8, and 0.25 on each side makes it 4.75 to 6.05, a width of 1.3.
    EXPECT_NEAR(b.Size().x, 0.8f + 0.5f, 1e-4f);  // grown by the mesh's thinnest half size twice
}
