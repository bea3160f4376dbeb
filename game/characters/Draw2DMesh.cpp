/*
 * Draws flat circles, arcs and rectangles on the ground as a filled mesh with an outline. Each
 * shape is a "Shape" object carrying the line and a "Fill" child carrying the mesh and this
 * component. A Draw call creates the pair, puts the contour in the fill's vertices, builds the
 * mesh with MakeMesh and lets Finish apply colour and outline. The Charge forms draw the same
 * shape, then grow its fill over the given time and destroy it.
 */
#include "game/characters/Draw2DMesh.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PolygonTriangulator.h"
#include "engine/tween/Tween.h"
#include "game/foundation/ResourceManager.h"

using namespace engine;

namespace {

constexpr float kTriangulationAngle = 26.f;
constexpr float kTriangulationThreshold = 0.1f;
constexpr float kLineWidth = 0.3f;
constexpr int kCornerVertices = 5;

// 0 where the bounds have no extent on that axis: a flat span has nothing to spread over.
float Fit(float v, float mn, float mx) {
    // With v 3 between 1 and 5 the result is 0.5.
    const float span = mx - mn;
    return span > 0.f ? (v - mn) / span : 0.f;
}

}  // namespace

// ---- shape frame ----

SceneObject* Draw2DMesh::CreateShape(Vector3 pos, Transform* parent) {
    // The shape is lifted by SHAPE_HEIGHT, and the fill sits exactly on it with a neutral local
    // pose. FillOf looks the child up by the name "Fill", so both places must use the same name.
    SceneObject* shape = CreateObject("Shape", parent);
    shape->GetTransform()->SetPosition(pos + math::Up() * SHAPE_HEIGHT);
    GetLineRenderer(shape);
    SceneObject* fill = CreateObject("Fill", shape->GetTransform());
    fill->GetTransform()->SetLocalPose(Vector3(0.f), math::Identity(), Vector3(1.f));
    fill->AddComponent<Draw2DMesh>()->CleanVertices();
    return shape;
}

LineRenderer* Draw2DMesh::GetLineRenderer(SceneObject* obj) {
    if (!obj) {
        Log::Error("Draw2DMesh: GetLineRenderer without an object");
        return nullptr;
    }
    LineRenderer* line = obj->GetComponent<LineRenderer>();
    if (!line) line = obj->AddComponent<LineRenderer>();
    // Outline points are local, so they move and turn with the shape. Since the line loops, point
    // lists must not repeat their first point at the end.
    line->useWorldSpace = false;
    line->startWidth = kLineWidth;
    line->endWidth = kLineWidth;
    line->numCornerVertices = kCornerVertices;
    line->loop = true;
    line->receiveShadows = false;
    line->SetCastShadows(false);
    return line;
}

// Puts a midpoint on every edge, the closing one included, so n points become 2n and the contour
// keeps its form. Corners A, B, C give A, AB, B, BC, C, CA. Calling it twice turns 4 corners into
// 16 points.
std::vector<Vector3> Draw2DMesh::GetSmoothLoopVectorList(const std::vector<Vector3>& list) {
    std::vector<Vector3> out;
    if (list.empty()) return out;
    out.reserve(list.size() * 2);
    out.push_back(list[0]);
    for (size_t i = 1; i < list.size(); ++i) {
        out.push_back((list[i - 1] + list[i]) * 0.5f);
        out.push_back(list[i]);
    }
    out.push_back((out.back() + list[0]) * 0.5f);
    return out;
}

// ---- fill ----

MeshRenderer* Draw2DMesh::PrepareRenderer() {
    SceneObject* self = GetSceneObject();
    if (!self) return nullptr;
    if (!self->GetComponent<MeshFilter>()) self->AddComponent<MeshFilter>();
    MeshRenderer* renderer = self->GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = self->AddComponent<MeshRenderer>();
        // Each shape owns its material, so one shape's colour and fade leave the others alone.
        Material* base = ResourceManager::Instance()->GetResource<Material>(MATERIAL_PATH);
        std::unique_ptr<Material> own;
        if (base) {
            own = base->Copy();
        } else {
            Log::Error("Draw2DMesh: no material at '{}'; the shape uses a plain one", MATERIAL_PATH);
            own = std::make_unique<Material>();
        }
        renderer->AdoptMaterial(std::move(own));
    }
    return renderer;
}

// Triangulates the x and z of vertices. When that fails the renderer is still returned, so Finish
// can colour it and draw the outline.
MeshRenderer* Draw2DMesh::MakeMesh() {
    MeshRenderer* renderer = PrepareRenderer();
    if (!renderer) return nullptr;
    std::vector<Vector2> contour;
    contour.reserve(vertices.size());
    for (const Vector3& v : vertices) contour.emplace_back(v.x, v.z);
    std::unique_ptr<Mesh> built =
        PolygonTriangulator::TriangulateToMesh(contour, kTriangulationAngle, kTriangulationThreshold);
    if (!built) return renderer;  // the triangulator said why

    const Vector3 mn = built->bounds.Min();
    const Vector3 mx = built->bounds.Max();
    std::vector<Vector2> uv;
    uv.reserve(built->vertices.size());
    for (const Vector3& v : built->vertices) {
        // With bounds from 2 to 6 on x, a vertex at 3 gets u = 1 for repeat, one texture unit per
        // unit of length, and 0.25 otherwise, where the texture is stretched once over the shape.
        if (uvType == UVType::repeat) uv.emplace_back(v.x - mn.x, v.z - mn.z);
        else uv.emplace_back(Fit(v.x, mn.x, mx.x), Fit(v.z, mn.z, mx.z));
    }
    built->SetUVs(std::move(uv));
    mesh = Ref<Mesh>(GetComponent<MeshFilter>()->AdoptMesh(std::move(built)));
    return renderer;
}

Draw2DMesh* Draw2DMesh::FillOf(SceneObject* shape) {
    Transform* fill = shape ? shape->GetTransform()->Find("Fill") : nullptr;
    Draw2DMesh* d = fill ? fill->GetComponent<Draw2DMesh>() : nullptr;
    if (!d) Log::Error("Draw2DMesh: the shape has no \"Fill\" with a Draw2DMesh");
    return d;
}

// The line shares the fill's own material, so the colour set here and any later fade show on both.
void Draw2DMesh::Finish(SceneObject* shape, MeshRenderer* fill, Color color, const std::vector<Vector3>& outline) {
    if (!shape || !fill) return;
    Material* material = fill->GetMaterial();
    if (material) material->SetColor(SHADER_COLOR_NAME, color);
    fill->receiveShadows = false;
    fill->SetCastShadows(false);
    if (LineRenderer* line = shape->GetComponent<LineRenderer>()) {
        line->SetSharedMaterial(material);
        line->SetPositions(outline);
    }
}

// ---- shapes ----

SceneObject* Draw2DMesh::DrawCircle(Vector3 pos, float radius, Color color, Transform* parent) {
    SceneObject* shape = CreateShape(pos, parent);
    Draw2DMesh* d = FillOf(shape);
    if (!d) return shape;
    // The loop stops before 360 degrees, because the contour closes itself and a last point there
    // would double the first.
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const float a = (float(i) * 360.f / float(CIRCLE_SEGMENTS)) * math::kDeg2Rad;
        d->vertices.emplace_back(std::cos(a) * radius, 0.f, std::sin(a) * radius);
    }
    MeshRenderer* renderer;
    if (radius > 0.f) {
        renderer = d->MakeMesh();
    } else {
        Log::Error("Draw2DMesh: DrawCircle with radius {}; the fill is left out", radius);
        // The renderer is prepared even without a mesh, as Finish needs its material for the
        // outline.
        renderer = d->PrepareRenderer();
    }
    Finish(shape, renderer, color, GetSmoothLoopVectorList(GetSmoothLoopVectorList(d->vertices)));
    return shape;
}

// Returns the tip at the origin followed by ARC_SEGMENTS + 1 rim points, both ends included. The
// arc is centred on 90 degrees, which is local +z: an angle of 60 runs from 60 to 120 degrees.
std::vector<Vector3> Draw2DMesh::ArcPoints(float radius, float angle) {
    std::vector<Vector3> points;
    points.reserve(ARC_SEGMENTS + 2);
    points.emplace_back(0.f);
    for (int i = 0; i <= ARC_SEGMENTS; ++i) {
        const float a = (90.f - angle / 2.f + float(i) * angle / float(ARC_SEGMENTS)) * math::kDeg2Rad;
        points.emplace_back(std::cos(a) * radius, 0.f, std::sin(a) * radius);
    }
    return points;
}

SceneObject* Draw2DMesh::DrawArc(Vector3 pos, Vector3 dir, float radius, float angle, Color color,
                                 Transform* parent) {
    SceneObject* shape = CreateShape(pos, parent);
    Vector3 flat(dir.x, 0.f, dir.z);
    // A vertical (or zero) direction has no heading on the ground: face the world's forward.
    flat = math::Magnitude(flat) > 0.00001f ? math::Normalized(flat) : Vector3(0.f);
    // ArcPoints faces +z, so turning the shape aims fill and outline together.
    shape->GetTransform()->SetRotation(math::Magnitude(flat) > 0.f ? math::LookRotation(flat) : math::Identity());
    Draw2DMesh* d = FillOf(shape);
    if (!d) return shape;
    d->vertices = ArcPoints(radius, angle);
    MeshRenderer* renderer;
    if (radius > 0.f) {
        renderer = d->MakeMesh();
    } else {
        Log::Error("Draw2DMesh: DrawArc with radius {}; the fill is left out", radius);
        renderer = d->PrepareRenderer();
    }
    Finish(shape, renderer, color, GetSmoothLoopVectorList(d->vertices));
    return shape;
}

SceneObject* Draw2DMesh::DrawRect(Vector3 pos, Quaternion quat, Vector3 size, Color color, Transform* parent) {
    SceneObject* shape = CreateShape(pos, parent);
    Draw2DMesh* d = FillOf(shape);
    if (!d) return shape;
    const float w = size.x, l = size.z;
    // The origin is the middle of the near edge, not the centre: width 2 and length 6 cover x from
    // -1 to 1 and z from 0 to 6. ChargeFill relies on this to grow the rectangle forward from that
    // edge.
    d->vertices = {{-w / 2, 0, l}, {w / 2, 0, l}, {w / 2, 0, 0}, {-w / 2, 0, 0}};
    d->GetTransform()->SetLocalRotation(quat);
    MeshRenderer* renderer = d->MakeMesh();
    std::vector<Vector3> corners;
    // Only the fill child was turned by quat. The outline belongs to the unturned parent, so its
    // corners are rotated here to match.
    for (const Vector3& v : d->vertices) corners.push_back(quat * v);
    Finish(shape, renderer, color, GetSmoothLoopVectorList(GetSmoothLoopVectorList(corners)));
    return shape;
}

// ---- charging forms ----

void Draw2DMesh::DestroyAfter(SceneObject* shape, float time) {
    if (!shape) return;
    // The shape may be destroyed earlier by other code, so the callback goes through a Ref and
    // does nothing if it is gone.
    Ref<SceneObject> ref(shape);
    Tweens::NewSequence()
        .AppendInterval(time)
        .AppendCallback([ref] {
            if (SceneObject* o = ref.Get()) engine::Destroy(o);
        })
        .SetTarget(Ref<Object>(shape));
}

void Draw2DMesh::ChargeFill(SceneObject* shape, float time, Color color, bool pulse) {
    // Scheduled before the fill is looked up, so a shape without one still disappears on time.
    DestroyAfter(shape, time);
    Draw2DMesh* d = FillOf(shape);
    if (!d) return;
    Transform* fill = d->GetTransform();
    // Only the fill is scaled; the outline shows the full area from the start. A pulsing shape
    // grows from its origin in all directions, the other only along its length.
    fill->SetLocalScale(pulse ? Vector3(0.f) : Vector3(1.f, 1.f, 0.f));
    Tweens::Scale(fill, Vector3(1.f), time).SetEase(Ease::Linear);
    if (!pulse) return;
    MeshRenderer* renderer = d->GetComponent<MeshRenderer>();
    Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    const float a = color.a;
    // Two fades of a quarter of the time, run twice, fill the whole charge. With alpha 0.5 and
    // time 2, it goes to 0.65 and then 0.35 in half a second each, two times over.
    Tweens::NewSequence()
        .Append(materialtween::Fade(material, a * 1.3f, time * 0.25f, SHADER_COLOR_NAME))
        .Append(materialtween::Fade(material, a * 0.7f, time * 0.25f, SHADER_COLOR_NAME))
        .SetLoops(2, LoopType::Restart)
        .SetTarget(Ref<Object>(material));
}

SceneObject* Draw2DMesh::DrawCircleCharge(float time, Vector3 pos, float radius, Color color, Transform* parent) {
    SceneObject* shape = DrawCircle(pos, radius, color, parent);
    ChargeFill(shape, time, color, true);
    return shape;
}

SceneObject* Draw2DMesh::DrawArcCharge(float time, Vector3 pos, Vector3 dir, float radius, float angle, Color color,
                                       Transform* parent) {
    SceneObject* shape = DrawArc(pos, dir, radius, angle, color, parent);
    ChargeFill(shape, time, color, true);
    return shape;
}

SceneObject* Draw2DMesh::DrawRectCharge(float time, Vector3 pos, Quaternion quat, Vector3 size, Color color,
                                        Transform* parent) {
    SceneObject* shape = DrawRect(pos, quat, size, color, parent);
    ChargeFill(shape, time, color, false);
    return shape;
}
