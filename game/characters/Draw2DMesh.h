#pragma once
// Flat warning shapes on the ground: a circle, a sector (arc) or a rectangle, each a "Shape"
// object with an outline and a "Fill" child carrying this component. The charge forms grow
// the fill over `time` and remove the whole shape when the time is up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class Draw2DMesh : public engine::Behaviour {
public:
    enum class UVType { fit = 0, repeat = 1 };

    static constexpr const char* MATERIAL_PATH = "Material/DrawMesh";
    static constexpr const char* SHADER_COLOR_NAME = "_BaseColor";
    // How high above the given point a shape floats.
    static constexpr float SHAPE_HEIGHT = 0.2f;
    static constexpr int CIRCLE_SEGMENTS = 32;
    static constexpr int ARC_SEGMENTS = 20;

    std::vector<engine::Vector3> vertices;  // the polygon in the fill's space, on y = 0
    UVType uvType = UVType::fit;
    engine::Ref<engine::Mesh> mesh;

    static engine::SceneObject* DrawCircle(engine::Vector3 pos, float radius, engine::Color color,
                                           engine::Transform* parent);
    static engine::SceneObject* DrawCircleCharge(float time, engine::Vector3 pos, float radius, engine::Color color,
                                                 engine::Transform* parent);
    // `angle` in degrees, centred on `dir` flattened onto the ground.
    static engine::SceneObject* DrawArc(engine::Vector3 pos, engine::Vector3 dir, float radius, float angle,
                                        engine::Color color, engine::Transform* parent);
    static engine::SceneObject* DrawArcCharge(float time, engine::Vector3 pos, engine::Vector3 dir, float radius,
                                              float angle, engine::Color color, engine::Transform* parent);
    // Starts at `pos` (the middle of its near edge) and reaches forward by size.z.
    static engine::SceneObject* DrawRect(engine::Vector3 pos, engine::Quaternion quat, engine::Vector3 size,
                                         engine::Color color, engine::Transform* parent);
    static engine::SceneObject* DrawRectCharge(float time, engine::Vector3 pos, engine::Quaternion quat,
                                               engine::Vector3 size, engine::Color color, engine::Transform* parent);

    // "Shape" with its outline, SHAPE_HEIGHT above pos, and its empty "Fill" child.
    static engine::SceneObject* CreateShape(engine::Vector3 pos, engine::Transform* parent);
    static engine::LineRenderer* GetLineRenderer(engine::SceneObject* obj);
    // The loop with a midpoint before every point after the first and one closing it: 2n points.
    static std::vector<engine::Vector3> GetSmoothLoopVectorList(const std::vector<engine::Vector3>& list);

    void CleanVertices() { vertices.clear(); }
    // Triangulates `vertices` into the fill; the renderer (nullptr when the object is gone).
    // A polygon that cannot be filled leaves the fill empty, with the triangulator's error.
    engine::MeshRenderer* MakeMesh();
    // The fill's filter, renderer and own copy of the base material, without any mesh.
    engine::MeshRenderer* PrepareRenderer();

private:
    static Draw2DMesh* FillOf(engine::SceneObject* shape);
    // Colour, shadows and the outline sharing the fill's material.
    static void Finish(engine::SceneObject* shape, engine::MeshRenderer* fill, engine::Color color,
                       const std::vector<engine::Vector3>& outline);
    static void ChargeFill(engine::SceneObject* shape, float time, engine::Color color, bool pulse);
    static void DestroyAfter(engine::SceneObject* shape, float time);
    static std::vector<engine::Vector3> ArcPoints(float radius, float angle);
};
