#pragma once
// A fence around a closed island: segments "F0", "F1", ... between consecutive corner points
// of pathRoot's children, each carrying a carving navigation obstacle, so an active fence
// blocks the navigation mesh along its path. The island code switches the fence on and off.
#include <vector>

#include "engine/core/Component.h"

class ObstacleFence : public engine::Behaviour {
public:
    static constexpr float SEGMENT_WIDTH = 0.1f;

    engine::Ref<engine::Transform> pathRoot;
    std::vector<engine::Ref<engine::SceneObject>> fenceObjects;

    template <class A>
    void Fields(A& a) {
        a("pathRoot", pathRoot)("fenceObjects", fenceObjects);
    }

    // The "Root" path holder with two points "P", when there is none.
    void Root();
    // Rebuilds the segments from the path (content that lists only the corner points gets
    // them at load from the island set-up).
    void Generate();
    // Destroys the segments.
    void Clean();
    bool HasSegments() const;
};
