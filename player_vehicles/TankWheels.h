#pragma once

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/VKT_WheelCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WheelCollider.h"

namespace game {

/// The tank's turret and tracks, enabled while a tank is driven: each frame the turret turns to
/// the car camera's yaw, the barrel looks at what the crosshair aims at (the ray's hit, or 99 m
/// ahead of the camera on a miss), the road wheels roll with the driving wheel and the tracks'
/// texture scrolls.
class TankWheels : public engine::MonoBehaviour {
public:
    static constexpr float kMissDistance = 99.0f;
    /// How far the aim ray looks (metres).
    static constexpr float kAimRange = 500.0f;

    engine::Ref<kits::VKT_WheelCollider> wheelCollider;
    engine::Ref<engine::WheelCollider> collider;
    std::vector<engine::Ref<engine::Transform>> tankWheels;
    float wheelRotation = 0.0f;
    engine::Ref<engine::Renderer> track;
    float trackScrollSpeedMultiplier = 1.0f;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> crossHair;
    engine::Ref<engine::GameObject> gun;
    engine::Ref<engine::GameObject> barrel;
    float tankBarrelMinX = -10.0f;
    float tankBarrelMaxX = 80.0f;
    float barrelRoation = 0.0f;
    int ignoreMask = ~0;
    engine::Vector3 hitPos;
    engine::Ray ray;
    engine::RaycastHit hitInfo;
    engine::Vector3 direction;

    void Awake() override;
    void Update() override;
};

}  // namespace game
