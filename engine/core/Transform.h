#pragma once
// Transform: every SceneObject has exactly one, always its first component. Holds the local
// pose, the parent and the ordered children (sibling order); the world pose is derived and
// cached until the transform or one of its parents moves.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* GetParent() const { return parent; }
    // Keeps the world pose by default; with worldPositionStays false keeps the local pose.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* GetRoot();

    int GetChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;  // nullptr (and an error) past the end
    const std::vector<Transform*>& Children() const { return children; }
    // Direct child by name, or a "/"-separated path of names; nullptr when none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;  // itself counts

    const Vector3& GetLocalPosition() const { return localPosition; }
    const Quaternion& GetLocalRotation() const { return localRotation; }
    const Vector3& GetLocalScale() const { return localScale; }
    Vector3 GetLocalEulerAngles() const { return math::ToEuler(localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }
    void SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s);

    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    Vector3 GetLossyScale() const;
    Vector3 GetEulerAngles() const { return math::ToEuler(GetRotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return GetRotation() * math::Forward(); }
    Vector3 Up() const { return GetRotation() * math::Up(); }
    Vector3 Right() const { return GetRotation() * math::Right(); }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }
    void LookAt(const Vector3& worldPoint, const Vector3& up = math::Up());
    void Translate(const Vector3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);  // in local space, like the editor's rotate tool

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(GetRotation()) * world; }

    // Bumped whenever the world pose of this transform changes (own move or a parent's).
    // Physics and navigation compare it to know what moved since the last step.
    uint32_t PoseVersion() const;
    // Bumped whenever any transform's world pose changes: lets physics queries skip looking
    // for moved colliders when nothing moved at all.
    static uint64_t AnyPoseVersion();
    // Bumped on every parent or sibling-order change of any transform in the process, so
    // caches of "which ancestor has X" know when to look again.
    static uint64_t HierarchyVersion();

private:
    friend class SceneObject;
    friend class World;
    friend class RootList;
    void MarkDirty();
    void DetachFromParent();
    void AttachTo(Transform* newParent, int index);

    Transform* parent = nullptr;
    int32_t rootSlot = -1;  // the slot in its scene's root list while it is a root
    std::vector<Transform*> children;
    Vector3 localPosition{0.f};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1.f};
    mutable Matrix4 world{1.f};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable bool dirty = true;
    uint32_t poseVersion = 0;
};

}  // namespace engine
