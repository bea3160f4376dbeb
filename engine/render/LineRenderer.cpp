/*
 * Stores the points of a line, with checked access by index, and derives world positions and
 * bounds from them according to the line's space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A negative count is treated as 0, since the cast to size_t would otherwise turn it into a huge
// size.
void LineRenderer::SetPositionCount(int count) { positions.resize(size_t(std::max(0, count)), Vector3(0.f)); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("LineRenderer on '{}': no point {} (it has {})", GetSceneObject()->GetName(), index,
                   positions.size());
        return Vector3(0.f);
    }
    return positions[size_t(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("LineRenderer on '{}': no point {} (it has {})", GetSceneObject()->GetName(), index,
                   positions.size());
        return;
    }
    positions[size_t(index)] = p;
}

// A bad index logs in GetPosition and yields zero, which a local-space line still transforms,
// giving the object's origin.
Vector3 LineRenderer::GetWorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : GetTransform()->TransformPoint(p);
}

Bounds LineRenderer::GetLocalBounds() const {
    if (positions.empty()) return {};
    Vector3 mn = positions[0], mx = positions[0];
    for (const Vector3& p : positions) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return Bounds::FromMinMax(mn, mx);
}

// World-space points already give world bounds, so the base class version is used just for
// local-space lines.
Bounds LineRenderer::GetBounds() const {
    return useWorldSpace ? GetLocalBounds() : Renderer::GetBounds();
}

}  // namespace engine
