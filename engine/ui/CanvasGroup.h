#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree. Each group
// combines with the groups above it unless it ignores its parents' groups.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a);
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool v);
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // The combined values for an object (the groups on it and above it).
    static float AlphaFor(const SceneObject* o);
    static bool InteractableFor(const SceneObject* o);
    static bool BlocksRaycastsFor(const SceneObject* o);

    template <class Archive>
    void Fields(Archive& a) {
        a("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)(
            "ignoreParentGroups", ignoreParentGroups);
    }

protected:
    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

private:
    void NotifySelectables();
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
