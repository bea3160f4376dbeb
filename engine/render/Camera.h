#pragma once
// Camera: projection settings and the math between world, viewport and screen. Nothing is
// drawn; the screen is the settable `Screen` (or the target texture's size when one is set).
// Screen points are pixels from the bottom-left corner; their z is the distance in front of
// the camera along its forward axis.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    float depth = 0.f;
    int cullingMask = -1;  // one bit per layer; all on
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    Ref<RenderTexture> targetTexture;

    // The first enabled camera, active in the hierarchy, tagged "MainCamera" (in the order
    // cameras were enabled); nullptr when there is none.
    static Camera* Main();
    // Every enabled camera active in the hierarchy, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    bool IsLayerVisible(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }
    void SetLayerVisible(int layer, bool visible);

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Batch form of WorldToScreenPoint: the camera pose is read once for all points.
    void WorldToScreenPoints(const Vector3* world, Vector3* screen, size_t count) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    template <class Archive> void Fields(Archive& a) {
        a("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)
         ("orthographic", orthographic)("orthographicSize", orthographicSize)("depth", depth)
         ("cullingMask", cullingMask)("backgroundColor", backgroundColor)("targetTexture", targetTexture);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct View {
        Vector3 position;
        Quaternion rotation;
        Quaternion inverseRotation;
        float halfWidth;   // view half extents at unit distance (perspective) or absolute
        float halfHeight;
        float width;
        float height;
    };
    // The view is rebuilt only when the pose or a projection setting changed.
    const View& GetView() const;
    struct ViewKey {
        uint32_t pose = 0;
        float fov = 0, size = 0;
        int width = 0, height = 0;
        bool ortho = false;
        bool valid = false;
        bool operator==(const ViewKey&) const = default;
    };
    mutable View cachedView{};
    mutable ViewKey cachedKey;
    static Vector3 Project(const View& v, bool ortho, const Vector3& world);
};

}  // namespace engine
