#pragma once

#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"

namespace engine {

/// A view into the world. Nothing is drawn; the camera projects between world space and the
/// pixels of Screen (x right, y up, origin bottom-left) and carries the settings the game tunes
/// (clip planes, per-layer cull distances). It looks along its transform's forward (+z);
/// position and rotation come from the transform, scale is ignored.
class Camera : public Behaviour {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    /// Vertical field of view in degrees (perspective only), kept within 1e-5..179.
    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Near and far clip planes in metres along forward.
    [[nodiscard]] float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float metres) { nearClipPlane_ = metres; }
    [[nodiscard]] float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float metres) { farClipPlane_ = metres; }
    /// Draw order among cameras (higher draws later); kept for the game's settings.
    [[nodiscard]] float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Bit mask of the layers this camera sees (-1 = all).
    [[nodiscard]] int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    /// Per-layer cull distances in metres; 0 means the far clip plane applies.
    [[nodiscard]] const std::array<float, 32>& layerCullDistances() const { return layerCullDistances_; }
    void SetLayerCullDistances(const std::array<float, 32>& distances) { layerCullDistances_ = distances; }
    /// Cull by distance from the camera (true) rather than by depth along forward (false).
    [[nodiscard]] bool layerCullSpherical() const { return layerCullSpherical_; }
    void SetLayerCullSpherical(bool spherical) { layerCullSpherical_ = spherical; }
    /// The distance beyond which objects of `layer` are culled: its cull distance, or the far
    /// plane when that is 0 (or the layer is outside 0-31).
    [[nodiscard]] float CullDistanceForLayer(int layer) const;

    /// Orthographic projection (false = perspective, the default); `orthographicSize` is half the
    /// view height in metres.
    [[nodiscard]] bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }

    /// Width ÷ height of the screen.
    [[nodiscard]] float aspect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    /// World point → screen pixels; z = distance along forward (negative behind the camera, where
    /// x and y come out mirrored through the screen centre, as a real projection gives them).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// World point → viewport (0..1 across the screen); z as above.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Screen pixels with z = distance along forward → world point.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Viewport point (0..1) with z = distance along forward → world point.
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Ray from the near plane through a screen pixel (z ignored).
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;
    /// Ray from the near plane through a viewport point (z ignored).
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;

    /// The first enabled camera on an active object tagged "MainCamera", in creation order;
    /// nullptr when none. Do not keep the pointer past this frame (hold a Ref).
    [[nodiscard]] static Camera* main();
    /// Every enabled camera on an active object, in creation order.
    [[nodiscard]] static std::vector<Camera*> allCameras();

private:
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    std::array<float, 32> layerCullDistances_{};
    bool layerCullSpherical_ = false;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
};

}  // namespace engine
