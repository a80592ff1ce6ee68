#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/ui/PointerEventData.h"

namespace game {

/// A third-person camera rig for one target (a vehicle or the player): it follows behind and above
/// with damped rotation, orbits when dragged, widens for sprinting and dips its field of view after a
/// hard hit. The rig's child holds the camera. Placed by a scene and driven through the operations
/// below; the no-argument ones can be bound to buttons by name. Main thread only.
class CustomCamera : public engine::MonoBehaviour {
public:
    CustomCamera();

    /// Camera on; when false the camera object is hidden.
    bool isRendering = true;
    bool useInput = true;
    /// The followed target.
    engine::Ref<engine::GameObject> playerCar;
    /// The first camera among the rig's children, taken when the rig wakes.
    engine::Ref<engine::Camera> thisCam;
    /// The camera's pivot, reset with the camera.
    engine::Ref<engine::Transform> pivot;
    /// What can block the view (OccludeRay).
    int occlusionLayerMask = -1;
    engine::Vector3 targetPosition{};
    /// 1: look at the target's front; anything else: from behind.
    int direction = -1;
    float TPSDistance = 6.0f;
    float TPSHeight = 2.0f;
    float TPSHeightDamping = 10.0f;
    float TPSRotationDamping = 5.0f;
    /// Limit of the roll input, degrees.
    float TPSTiltMaximum = 15.0f;
    float TPSTiltMultiplier = 2.0f;
    /// Roll input, degrees.
    float TPSTiltAngle = 0.0f;
    /// Fixed roll added, degrees.
    float TPSYawAngle = 0.0f;
    /// Downward pitch, degrees.
    float TPSPitchAngle = 7.0f;
    /// Sideways and upward shift of the rig after it aims at the target, metres.
    float TPSOffsetX = 0.0f;
    float TPSOffsetY = 0.5f;
    bool TPSAutoFocus = true;
    /// The field of view the camera eases to, degrees.
    float targetFieldOfView = 60.0f;
    float normalFOV = 50.0f;
    float SprintFOV = 80.0f;
    /// The last hard hit, scaled, and its tilt (eased back to none).
    engine::Vector3 collisionVector{};
    engine::Vector3 collisionPos{};
    engine::Quaternion collisionRot = engine::Quaternion::identity();
    /// Hit strength, decaying by 5 a second.
    float index = 0.0f;
    engine::Quaternion orbitRotation = engine::Quaternion::identity();
    /// Orbit yaw and pitch, degrees.
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    float minOrbitY = -20.0f;
    float maxOrbitY = 80.0f;
    float orbitXSpeed = 50.0f;
    float orbitYSpeed = 50.0f;
    float orbitSmooth = 10.0f;
    float resetSmooth = 5.0f;
    /// Restarts at 2 s whenever the orbit angles change, else counts down to 0.
    float orbitResetTimer = 0.0f;
    float oldOrbitX = 0.0f;
    float oldOrbitY = 0.0f;
    engine::Quaternion currentRotation = engine::Quaternion::identity();
    engine::Quaternion wantedRotation = engine::Quaternion::identity();
    float currentHeight = 0.0f;
    float wantedHeight = 0.0f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    /// Follows the first active object tagged "Player" (none: no target).
    void AssignPlayerCar();
    /// Follows `p` (null: no target).
    void AssignPlayerCar(engine::GameObject* p);
    /// Detaches the rig from any parent and drops the target.
    void RemoveTarget();
    void ToggleCamera(bool state);
    /// Eases to the sprint field of view (true) or the walking one (false).
    void SetSprintFOV(bool sprint);
    /// A drag on the screen orbits the camera round the target.
    void OnDrag(const engine::PointerEventData& data);
    /// A physics collision of the target: a hard one dips the field of view.
    void Collision(const engine::Collision& collision);
    /// Moves the rig in front of what blocks the line from `targetFollow` to it.
    void OccludeRay(const engine::Vector3& targetFollow);
    /// Clears the tilt, the hit and the orbit; perspective at the walking field of view.
    void ResetCamera();

private:
    void Follow();
    void Orbit();
};

}  // namespace game
