/*
 * Converts between world space, viewport fractions and screen pixels, and keeps the list of
 * cameras that main and allCameras search. The projection maths lives in the two viewport methods;
 * the screen variants only divide or multiply by the screen size and call them, and rays are built
 * from unprojected points. Constructors and the destructor maintain the shared list, which has no
 * lock of its own.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace engine {

namespace {

// Live cameras in creation order; each camera adds itself on construction and leaves on
// destruction, so the list is empty again once a runtime reset has destroyed every object.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A camera waiting to be destroyed is still registered until its destructor runs, so it has to be
// filtered out here.
bool Counts(const Camera* c) {
    return !c->IsPendingDestroy() && c->isActiveAndEnabled();
}

// A point on the camera plane itself has no projection; nudge it in front.
float SafeDepth(float z) {
    constexpr float kMinDepth = 1e-6f;
    // A tiny negative depth also becomes the positive minimum, which keeps the later division by
    // the half extents away from zero.
    return std::fabs(z) < kMinDepth ? kMinDepth : z;
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

// Written by hand because a copy must register itself too; a new field has to be added here, or
// clones silently get its default.
Camera::Camera(const Camera& other) : Behaviour(other) {
    fieldOfView_ = other.fieldOfView_;
    nearClipPlane_ = other.nearClipPlane_;
    farClipPlane_ = other.farClipPlane_;
    depth_ = other.depth_;
    cullingMask_ = other.cullingMask_;
    layerCullDistances_ = other.layerCullDistances_;
    layerCullSpherical_ = other.layerCullSpherical_;
    orthographic_ = other.orthographic_;
    orthographicSize_ = other.orthographicSize_;
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, since every comparison with it is false, so the old angle
    // is kept instead.
    if (std::isnan(degrees))
        return;
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

float Camera::CullDistanceForLayer(int layer) const {
    if (layer < 0 || layer >= 32)
        return farClipPlane_;
    float d = layerCullDistances_[static_cast<std::size_t>(layer)];
    return d > 0.0f ? d : farClipPlane_;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    // Undoes the camera's position and then its rotation, leaving x right, y up and z along
    // forward.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH, halfW;
    if (orthographic_) {
        halfH = orthographicSize_;
        halfW = halfH * aspect();
        return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
    }
    float z = SafeDepth(local.z);
    // At 60 degrees and depth 10 this is tan(30°) * 10, about 5.77, so a local y of 5.77 maps to
    // 0.5 + 0.5 = 1, the top edge. A negative depth makes both half extents negative, which
    // mirrors x and y.
    halfH = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * z;
    halfW = halfH * aspect();
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    float ndcX = viewport.x * 2.0f - 1.0f;
    float ndcY = viewport.y * 2.0f - 1.0f;
    // The inverse of the projection above: viewport 0..1 becomes -1..1 and is scaled by the half
    // extents. In perspective a z of 0 collapses every viewport point onto the camera position.
    float halfH =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * viewport.z;
    float halfW = halfH * aspect();
    Vector3 local{ndcX * halfW, ndcY * halfH, viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                                 screen.y / static_cast<float>(Screen::height()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The ray starts on the near plane, not at the camera. Orthographic rays all run parallel to
    // forward; perspective rays fan out from the camera position.
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    if (orthographic_)
        return Ray(origin, transform()->forward());
    Vector3 direction = origin - transform()->position();
    // A zero near plane puts the origin on the camera; take the direction from one metre out.
    if (direction.sqrMagnitude() < 1e-12f) {
        direction = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform()->position();
    }
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(Screen::width()),
                               screen.y / static_cast<float>(Screen::height()), 0.0f});
}

Camera* Camera::main() {
    for (Camera* c : Registry()) {
        if (Counts(c) && c->gameObject()->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (Counts(c))
            out.push_back(c);
    }
    return out;
}

}  // namespace engine
