/*
 * Keeps a camera rig behind a target. Update shows or hides the child camera and eases its field
 * of view. LateUpdate then places the rig in Follow and works out the orbit in Orbit, so a drag
 * reaches the rig's position through orbitRotation on the following frame. Drags, hits and
 * sprinting only change the values these steps ease towards, while OccludeRay moves the rig
 * directly.
 */
#include "player_vehicles/CustomCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

CustomCamera::CustomCamera() {
    // The cast picks the overload without arguments, since the bare name would be ambiguous.
    RegisterMethod("AssignPlayerCar", static_cast<void (CustomCamera::*)()>(&CustomCamera::AssignPlayerCar));
    RegisterMethod("RemoveTarget", &CustomCamera::RemoveTarget);
    RegisterMethod("ResetCamera", &CustomCamera::ResetCamera);
}

void CustomCamera::Awake() {
    // Among the children only: hiding a camera on the rig itself would stop the rig for good.
    for (engine::Transform* child : transform()->children()) {
        if (auto* camera = child->gameObject()->GetComponentInChildren<engine::Camera>(true)) {
            thisCam = camera;
            break;
        }
    }
}

void CustomCamera::Update() {
    if (!isRendering) {
        if (thisCam)
            thisCam->gameObject()->SetActive(false);
        return;
    }
    if (thisCam)
        thisCam->gameObject()->SetActive(true);
    if (!playerCar)
        return;
    const float dt = engine::Time::deltaTime();
    if (index > 0.0f)
        index -= 5.0f * dt;
    // Closes part of the gap each frame: with dt 0.02 the factor is 0.1, so going from 50 to 80
    // the first step reaches 53.
    if (thisCam)
        thisCam->SetFieldOfView(engine::Mathf::Lerp(thisCam->fieldOfView(), targetFieldOfView, dt * 5.0f));
}

void CustomCamera::LateUpdate() {
    // With an inactive target the rig stays where it is, and the orbit is not advanced.
    if (!playerCar || !playerCar->activeInHierarchy())
        return;
    Follow();
    Orbit();
}

void CustomCamera::Follow() {
    const engine::Transform* target = playerCar->transform();
    const float dt = engine::Time::deltaTime();
    const float turn = direction == 1 ? 0.0f : 180.0f;
    // The two turns add up. Direction 1 gives 0 + 180, which puts the rig in front of the target;
    // any other value gives 180 + 180, a full circle, which leaves it behind.
    wantedRotation = target->rotation() * Quaternion::AngleAxis(turn, Vector3::up()) *
                     Quaternion::AngleAxis(180.0f, Vector3::up());

    wantedHeight = target->position().y + TPSHeight + TPSOffsetY;
    currentHeight =
        engine::Mathf::Lerp(currentHeight, wantedHeight, TPSHeightDamping * engine::Time::fixedDeltaTime());

    // In the first second of game time the rotation snaps to the target, so the view does not
    // swing in from its initial value.
    if (engine::Time::time() < 1.0f)
        currentRotation = wantedRotation;
    else
        currentRotation =
            Quaternion::Lerp(currentRotation, wantedRotation, 1.0f - std::exp(-TPSRotationDamping * dt));

    engine::Transform* rig = transform();
    // Steps back TPSDistance along the damped and orbited forward direction, then up by TPSHeight
    // in world space.
    targetPosition = target->position() -
                     (currentRotation * orbitRotation * Vector3::forward()) * TPSDistance +
                     Vector3::up() * TPSHeight;
    rig->SetPosition(targetPosition);
    rig->LookAt(target);
    // Shifted after LookAt, so the offsets move the target within the picture without changing the
    // aim.
    rig->SetPosition(rig->position() + rig->right() * TPSOffsetX + rig->up() * TPSOffsetY);

    const float pitch = TPSPitchAngle * (1.0f - 0.25f * std::min(dt, 1.0f));
    // The tilt input is negated and limited before the fixed roll is added: a tilt of 20 with a
    // maximum of 15 rolls by -15.
    const float roll = TPSYawAngle + std::clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
    rig->SetRotation(rig->rotation() * Quaternion::Euler(pitch, 0.0f, roll));

    if (dt != 0.0f)
        collisionRot = Quaternion::Slerp(collisionRot, Quaternion::identity(), dt * 5.0f);
}

void CustomCamera::Orbit() {
    const float dt = engine::Time::deltaTime();
    orbitY = std::clamp(orbitY, minOrbitY, maxOrbitY);
    // Takes off one full turn, so 370 becomes 10. Both angles give the same rotation, so the
    // easing below sees no jump.
    if (orbitX < -360.0f)
        orbitX += 360.0f;
    else if (orbitX > 360.0f)
        orbitX -= 360.0f;
    orbitRotation =
        Quaternion::Lerp(orbitRotation, Quaternion::Euler(orbitY, orbitX, 0.0f), orbitSmooth * dt);
    if (orbitX != oldOrbitX || orbitY != oldOrbitY)
        orbitResetTimer = 2.0f;
    else
        orbitResetTimer = std::max(0.0f, orbitResetTimer - dt);
    // Saved after the clamp and the wrap, so the next frame compares against the corrected angles.
    oldOrbitX = orbitX;
    oldOrbitY = orbitY;
}

void CustomCamera::AssignPlayerCar() {
    playerCar = engine::GameObject::FindWithTag("Player");
}

void CustomCamera::AssignPlayerCar(engine::GameObject* p) {
    playerCar = p;
}

void CustomCamera::RemoveTarget() {
    transform()->SetParent(nullptr);
    playerCar = {};
}

void CustomCamera::ToggleCamera(bool state) {
    isRendering = state;
}

void CustomCamera::SetSprintFOV(bool sprint) {
    targetFieldOfView = sprint ? SprintFOV : normalFOV;
}

void CustomCamera::OnDrag(const engine::PointerEventData& data) {
    // With a speed of 50, a drag of 100 units turns the orbit by 5 degrees. The vertical part is
    // subtracted, so a positive delta lowers orbitY; its limits are applied later in Orbit.
    orbitX += data.delta.x * orbitXSpeed / 1000.0f;
    orbitY -= data.delta.y * orbitYSpeed / 1000.0f;
    orbitResetTimer = 0.0f;
}

void CustomCamera::Collision(const engine::Collision& collision) {
    // A collision reported without contacts (an exit) has no normal to judge the hit by.
    if (!enabled() || !isRendering || collision.contacts.empty())
        return;
    const Vector3 normal = collision.contacts[0].normal;
    // Scales the hit by how far the surface normal is from the rig's up axis: a normal along that
    // axis gives 0, so flat landings barely count, and one at right angles keeps the full
    // velocity.
    const Vector3 across =
        collision.relativeVelocity * (1.0f - std::fabs(Vector3::Dot(transform()->up(), normal)));
    // This is the part of the velocity along the normal. At speed 10 with the normal at right
    // angles to the rig's up, a head-on hit scores 10 and one 60 degrees off the normal scores 5,
    // just enough to pass.
    const float strength = across.magnitude() * std::fabs(Vector3::Dot(normal, across.normalized()));
    if (strength < 5.0f)
        return;
    collisionVector = transform()->InverseTransformDirection(across) / 30.0f;
    collisionPos = collisionPos + collisionVector * -5.0f;
    collisionRot =
        Quaternion::Euler(collisionVector.z * -10.0f, collisionVector.y * -10.0f, collisionVector.x * -10.0f);
    // The dip starts from the current view and is at most 15 degrees: at 50 with an impact speed
    // of 20 the target becomes 35.
    if (thisCam)
        targetFieldOfView = thisCam->fieldOfView() - std::min(collision.relativeVelocity.magnitude(), 15.0f);
    index = std::min(strength * 50.0f, 10.0f);
}

void CustomCamera::OccludeRay(const Vector3& targetFollow) {
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(targetFollow, transform()->position(), hit, occlusionLayerMask,
                                   engine::QueryTriggerInteraction::Ignore))
        return;
    if (!hit.collider || hit.collider->isTrigger())
        return;
    // The target's own colliders must not count as obstacles, or the rig would be pulled onto the
    // vehicle it follows.
    if (playerCar && hit.collider->transform()->IsChildOf(playerCar->transform()))
        return;
    // Stops 0.2 off the surface along its normal, so the rig does not sit inside the wall.
    transform()->SetPosition(hit.point + hit.normal * 0.2f);
}

void CustomCamera::ResetCamera() {
    TPSTiltAngle = 0.0f;
    collisionPos = Vector3::zero();
    collisionRot = Quaternion::identity();
    if (thisCam) {
        thisCam->transform()->SetLocalPosition(Vector3::zero());
        thisCam->transform()->SetLocalRotation(Quaternion::identity());
        thisCam->SetOrthographic(false);
    }
    if (pivot) {
        // Takes the values cleared above, so the clearing has to come first.
        pivot->SetLocalPosition(collisionPos);
        pivot->SetLocalRotation(collisionRot);
    }
    // Only the angles are zeroed here; orbitRotation eases back over the next frames in Orbit.
    orbitX = 0.0f;
    orbitY = 0.0f;
    targetFieldOfView = normalFOV;
}

}  // namespace game
