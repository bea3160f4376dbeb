/*
 * Derives world poses from local ones on demand and edits the parent/child tree. Pose setters
 * store local values and call MarkDirty, which flags the subtree; the next read through
 * LocalToWorldMatrix recomputes the matrix and rotation, pulling in dirty ancestors first. Tree
 * edits go through DetachFromParent and AttachTo, with SetParent adding the scene's root list,
 * scene handles, pose and activation. Two process-wide counters, one for poses and one for
 * hierarchy, let callers detect change without walking anything.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Builds translation * rotation * scale: scaling the rotation's columns makes scale act first,
// along the local axes. With scale (2,1,1), no rotation and position (5,0,0), the point (1,0,0)
// lands at (7,0,0).
Matrix4 Compose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.f);
    return m;
}
}  // namespace

namespace {
uint64_t anyPoseVersion = 0;
}  // namespace

uint64_t Transform::AnyPoseVersion() { return anyPoseVersion; }

void Transform::MarkDirty() {
    ++anyPoseVersion;
    // A subtree already dirty has all its descendants dirty too, unless one of them was read
    // since; reads clear bottom-up, so always walk: subtrees are small.
    dirty = true;
    // Counts invalidations, not recomputations, so it moves even when the setter stored the value
    // already held.
    ++poseVersion;
    for (Transform* c : children) c->MarkDirty();
}

uint32_t Transform::PoseVersion() const { return poseVersion; }

namespace {
uint64_t hierarchyVersion = 1;
}
uint64_t Transform::HierarchyVersion() { return hierarchyVersion; }

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (dirty) {
        Matrix4 local = Compose(localPosition, localRotation, localScale);
        if (parent) {
            // The parent's matrix is read first, which also refreshes its cached rotation for the
            // next line. Recursion stops at the first clean ancestor or at the root.
            world = parent->LocalToWorldMatrix() * local;
            // Kept apart from the matrix, whose columns carry scale. Normalizing stops rounding
            // error from building up along deep chains.
            worldRotation = glm::normalize(parent->GetRotation() * localRotation);
        } else {
            world = local;
            worldRotation = localRotation;
        }
        dirty = false;
    }
    return world;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::GetPosition() const { return Vector3(LocalToWorldMatrix()[3]); }

Quaternion Transform::GetRotation() const {
    // Called only for its side effect of refreshing worldRotation.
    LocalToWorldMatrix();
    return worldRotation;
}

// Multiplies the local scales up the chain per axis and ignores rotation, so it is only an
// approximation when a rotated child sits under a non-uniformly scaled parent.
Vector3 Transform::GetLossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent; p; p = p->parent) s *= p->localScale;
    return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale = s;
    MarkDirty();
}
void Transform::SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    localPosition = p;
    localRotation = glm::normalize(q);
    localScale = s;
    MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
    if (parent) {
        // w = 1 makes the parent's translation count, as a point needs; the result is the position
        // in the parent's space.
        localPosition = Vector3(parent->WorldToLocalMatrix() * Vector4(p, 1.f));
    } else {
        localPosition = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    localRotation = parent ? glm::normalize(glm::inverse(parent->GetRotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One walk of the subtree for both.
    if (parent) {
        localRotation = glm::normalize(glm::inverse(parent->GetRotation()) * q);
        localPosition = Vector3(parent->WorldToLocalMatrix() * Vector4(p, 1.f));
    } else {
        localRotation = glm::normalize(q);
        localPosition = p;
    }
    MarkDirty();
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - GetPosition();
    // With the target closer than about 1e-6 units there is no usable direction, so the rotation
    // stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, up));
}

// Multiplying on the right turns about the object's own axes, after its current rotation.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation * math::Euler(eulerDegrees)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& w) const {
    return Vector3(WorldToLocalMatrix() * Vector4(w, 1.f));
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error("Transform '{}': child index {} out of range ({} children)", GetSceneObject()->GetName(), index,
                   children.size());
        return nullptr;
    }
    return children[index];
}

// An empty path returns this transform. The first child with a matching name is taken for good:
// with two children "A" where only the second holds "B", "A/B" gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children)
            if (c->GetSceneObject()->GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        Scene* s = GetSceneObject()->GetScene();
        // A root missing from its scene's list reports 0, not a negative index.
        return s ? std::max(0, s->roots.IndexOf(this)) : 0;
    }
    const auto& list = parent->children;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        Scene* s = GetSceneObject()->GetScene();
        if (!s || !s->roots.Contains(this)) return;
        ++hierarchyVersion;
        s->roots.Move(this, index);
        return;
    }
    // One shift of the siblings in between, not an erase and an insert of the whole tail:
    // pooled texts go to the front of a canvas with many children, one per hit.
    auto& list = parent->children;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    ++hierarchyVersion;
    // Out-of-range indices land on the nearest end; SetAsLastSibling relies on this with its huge
    // index.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto to = list.begin() + index;
    // Moving d from 3 to 1 in [a b c d e] rotates the range [1, 4) and gives [a d b c e]. The
    // other branch is the mirror case, towards the end.
    if (to < it) std::rotate(to, it, it + 1);
    else if (to > it) std::rotate(it, it + 1, to + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

// Unlinks from a parent only. It neither adds to a root list nor marks poses dirty; the caller
// does what it needs of that.
void Transform::DetachFromParent() {
    if (!parent) return;
    ++hierarchyVersion;
    auto& c = parent->children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent->GetSceneObject()->hasChildren = !c.empty();
    parent = nullptr;
}

// Expects a transform with no current parent, since no old child list is touched here. A negative
// or too large index appends.
void Transform::AttachTo(Transform* newParent, int index) {
    ++hierarchyVersion;
    parent = newParent;
    auto& c = newParent->children;
    if (index < 0 || index > static_cast<int>(c.size())) index = static_cast<int>(c.size());
    c.insert(c.begin() + index, this);
    newParent->GetSceneObject()->hasChildren = true;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf counts the transform itself, so this refuses self-parenting too; either would
    // close a loop that the parent walks never leave.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform '{}': cannot be parented under its own descendant", GetSceneObject()->GetName());
        return;
    }
    SceneObject* self = GetSceneObject();
    World& w = self->GetWorld();
    // World pose and active state must be read before unlinking, because both depend on the old
    // parent.
    Vector3 wp = GetPosition();
    Quaternion wr = GetRotation();
    Vector3 ws = GetLossyScale();
    bool wasActive = self->ActiveInHierarchy();

    if (parent) {
        DetachFromParent();
    } else {
        w.RemoveRoot(self);
    }
    if (newParent) {
        AttachTo(newParent, -1);
        int scene = newParent->GetSceneObject()->sceneHandle;
        // Each object stores its own scene handle, so the whole subtree has to follow.
        self->ForEachInTree([&](SceneObject* o) { o->sceneHandle = scene; });
    } else {
        // A detached object becomes a root of the active scene, even when it came from a
        // tree that survives scene loads.
        w.AddRoot(self, w.GetActiveScene().handle);
    }
    if (worldPositionStays) {
        // From here parent is the new one, so the saved world pose is converted into its space.
        localRotation = parent ? glm::normalize(glm::inverse(parent->GetRotation()) * wr) : wr;
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3(1.f);
        // World scale 6 under a parent scale of 2 becomes local 3. A zero parent axis gives 0
        // instead of dividing by zero.
        localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        localPosition = parent ? Vector3(parent->WorldToLocalMatrix() * Vector4(wp, 1.f)) : wp;
    }
    // Needed even when the local pose is kept, since the new parent changes the world pose of the
    // whole subtree.
    MarkDirty();

    // Moving under an inactive parent (or out from under one) changes the active hierarchy.
    bool parentActive = !parent || parent->GetSceneObject()->ActiveInHierarchy();
    // Activation comes last so that the hooks it runs see the finished links and pose.
    bool shouldBeActive = self->ActiveSelf() && parentActive;
    if (wasActive && !shouldBeActive) {
        w.Deactivate(self);
    } else if (!wasActive && shouldBeActive) {
        w.Activate(self);
    }
}

}  // namespace engine
