#pragma once
// LineRenderer: a polyline through its points (ground warning outlines).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool loop = false;
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int GetPositionCount() const { return int(positions.size()); }
    // Grows with points at the origin or cuts the list.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;  // zero (and an error) past the end
    void SetPosition(int index, const Vector3& p);
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    const std::vector<Vector3>& GetPositions() const { return positions; }
    // A point in world space, whatever the line's space.
    Vector3 GetWorldPosition(int index) const;

    Bounds GetLocalBounds() const override;
    Bounds GetBounds() const override;

    template <class Archive> void Fields(Archive& a) {
        Renderer::Fields(a);
        a("positions", positions)("loop", loop)("useWorldSpace", useWorldSpace)("startWidth", startWidth)
         ("endWidth", endWidth)("widthMultiplier", widthMultiplier)("numCornerVertices", numCornerVertices)
         ("numCapVertices", numCapVertices)("startColor", startColor)("endColor", endColor);
    }

private:
    std::vector<Vector3> positions;
};

}  // namespace engine
