/*
 * Keeps a per-world list of enabled cameras and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list that Main and AllCameras search. The conversions
 * share GetView, which caches the pose and the half extents of the view until something they
 * depend on changes. Screen coordinates are viewport coordinates scaled by the pixel size, which
 * comes from the target texture or else the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Enabled cameras of one world, in enable order, so Main() does not walk the scene.
class CameraList final : public WorldSystem {
public:
    explicit CameraList(World& w) : WorldSystem(w) {}
    std::vector<Ref<Camera>> cameras;
};

}  // namespace

void Camera::OnEnable() { GetWorld().GetSystem<CameraList>().cameras.emplace_back(this); }

void Camera::OnDisable() {
    auto* sys = GetWorld().FindSystem<CameraList>();
    if (!sys) return;
    auto& list = sys->cameras;
    Ref<Camera> self(this);
    // References whose camera is already gone are swept out along with this one.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Camera>& c) { return c == self || !c; }),
               list.end());
}

// The first match in enable order wins, so with two cameras tagged "MainCamera" the one enabled
// earlier is returned. Null means there is no current world, no list or no match.
Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    auto* list = World::Current().FindSystem<CameraList>();
    if (!list) return nullptr;
    for (const Ref<Camera>& r : list->cameras) {
        Camera* c = r.Get();
        if (c && c->GetEnabled() && !c->IsDestroying() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    if (auto* list = World::Current().FindSystem<CameraList>())
        for (const Ref<Camera>& r : list->cameras)
            if (Camera* c = r.Get(); c && !c->IsDestroying()) out.push_back(c);
    return out;
}

int Camera::PixelWidth() const {
    // A texture without a positive width falls back to the screen; the height is decided
    // separately in the same way.
    if (RenderTexture* t = targetTexture.Get(); t && t->width > 0) return t->width;
    return Screen::Width();
}

int Camera::PixelHeight() const {
    if (RenderTexture* t = targetTexture.Get(); t && t->height > 0) return t->height;
    return Screen::Height();
}

float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

void Camera::SetLayerVisible(int layer, bool visible) {
    if (layer < 0 || layer >= 32) {
        Log::Error("Camera '{}': layer {} is not a layer number", GetSceneObject()->GetName(), layer);
        return;
    }
    // The work is done unsigned so that layer 31 can use the top bit. Showing layer 3 sets the bit
    // of value 8, hiding it clears that bit and leaves the others alone.
    uint32_t mask = uint32_t(cullingMask);
    mask = visible ? mask | (1u << layer) : mask & ~(1u << layer);
    cullingMask = int(mask);
}

// The returned reference points at the camera's single cached view, so a later call may overwrite
// what it shows. Any new setting that affects View must also go into the key, or stale values
// would be returned.
const Camera::View& Camera::GetView() const {
    Transform* t = GetTransform();
    ViewKey key{t->PoseVersion(), fieldOfView, orthographicSize, PixelWidth(), PixelHeight(), orthographic, true};
    if (key == cachedKey) return cachedView;
    cachedKey = key;
    View& v = cachedView;
    v.position = t->GetPosition();
    v.rotation = t->GetRotation();
    // The conjugate equals the inverse only for a unit quaternion, so the rotation must be
    // normalised.
    v.inverseRotation = glm::conjugate(v.rotation);
    v.width = float(PixelWidth());
    v.height = float(PixelHeight());
    float aspect = v.width / v.height;
    if (orthographic) {
        v.halfHeight = orthographicSize;
    } else {
        // For perspective this is the half height at depth 1, to be multiplied by depth later: a
        // field of view of 90 degrees gives 1. The orthographic half height is in world units and
        // holds at every depth.
        v.halfHeight = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    }
    v.halfWidth = v.halfHeight * aspect;
    return v;
}

// World point to viewport (0..1 across the view, z = depth in front of the camera).
Vector3 Camera::Project(const View& v, bool ortho, const Vector3& world) {
    // Into camera space, where z is the depth. With a half height of 1, a perspective point at y 5
    // and z 10 lands at 0.5 + 0.5 * 5 / 10 = 0.75. Behind the camera z is negative, which mirrors
    // x and y, so callers must look at the sign of the returned z.
    Vector3 p = v.inverseRotation * (world - v.position);
    float sx = v.halfWidth, sy = v.halfHeight;
    if (!ortho) {
        // A point on the camera plane has no projection; keep it finite and far out.
        float z = std::fabs(p.z) > 1e-7f ? p.z : 1e-7f;
        sx *= z;
        sy *= z;
    }
    return {0.5f + 0.5f * p.x / sx, 0.5f + 0.5f * p.y / sy, p.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Project(GetView(), orthographic, world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const View& v = GetView();
    Vector3 vp = Project(v, orthographic, world);
    return {vp.x * v.width, vp.y * v.height, vp.z};
}

// Fetches the view once for the whole batch. `screen` needs room for `count` points and may be the
// same array as `world`, because each point is read before its slot is written.
void Camera::WorldToScreenPoints(const Vector3* world, Vector3* screen, size_t count) const {
    const View& v = GetView();
    for (size_t i = 0; i < count; ++i) {
        Vector3 vp = Project(v, orthographic, world[i]);
        screen[i] = {vp.x * v.width, vp.y * v.height, vp.z};
    }
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / float(PixelWidth()), s.y / float(PixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    return {vp.x * float(PixelWidth()), vp.y * float(PixelHeight()), vp.z};
}

// Reverses Project, with vp.z as the depth: viewport y 0.75 at depth 10 and half height 1 gives
// local y 0.5 * 1 * 10 = 5. In perspective, depth 0 gives the camera position whatever x and y
// are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const View& v = GetView();
    float nx = vp.x * 2.f - 1.f, ny = vp.y * 2.f - 1.f;
    Vector3 local;
    if (orthographic) {
        local = {nx * v.halfWidth, ny * v.halfHeight, vp.z};
    } else {
        local = {nx * v.halfWidth * vp.z, ny * v.halfHeight * vp.z, vp.z};
    }
    return v.position + v.rotation * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// The ray starts on the near plane and vp.z is ignored. Orthographic rays are parallel and differ
// only in origin.
Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    const View& v = GetView();
    float nx = vp.x * 2.f - 1.f, ny = vp.y * 2.f - 1.f;
    if (orthographic) {
        Vector3 origin = v.position + v.rotation * Vector3(nx * v.halfWidth, ny * v.halfHeight, nearClipPlane);
        return Ray(origin, v.rotation * math::Forward());
    }
    // Local z is 1, so scaling by nearClipPlane puts the origin exactly on that plane. The
    // direction passed on is longer than 1 away from the view's centre.
    Vector3 dirLocal(nx * v.halfWidth, ny * v.halfHeight, 1.f);
    Vector3 origin = v.position + v.rotation * (dirLocal * nearClipPlane);
    return Ray(origin, v.rotation * dirLocal);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
