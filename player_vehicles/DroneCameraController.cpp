/*
 * Turns held buttons and one-finger swipes into a target position and target angles, which the
 * camera then eases towards every frame. Pressing or lifting a button edits held_ and
 * moveDirection together, so the summed velocity matches the buttons still held. Update first
 * drops hidden buttons, then reads the swipe, moves and clamps the target, and finally applies the
 * smoothed pose.
 */
#include "player_vehicles/DroneCameraController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Touchscreen.h"

namespace game {

namespace {

/// An Euler angle read back as 0..360, as the signed angle it stands for (350 is -10).
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void DroneCameraController::Start() {
    // The targets start from the camera's own pose, so it does not swing away from its placed view
    // on the first frame.
    targetPosition = transform()->position();
    const engine::Vector3 euler = transform()->eulerAngles();
    // Pitch is kept within -80..80: a camera tilted up reads 350 and must count as -10.
    targetRotation = currentRotation = {euler.y, Signed(euler.x)};
    AddHoldEvents(forwardBtn, {0, 0, 1});
    AddHoldEvents(backBtn, {0, 0, -1});
    AddHoldEvents(leftBtn, {-1, 0, 0});
    AddHoldEvents(rightBtn, {1, 0, 0});
    AddHoldEvents(upBtn, {0, 1, 0});
    AddHoldEvents(downBtn, {0, -1, 0});
}

void DroneCameraController::AddHoldEvents(engine::Button* button, const engine::Vector3& direction) {
    if (!button)
        return;
    engine::GameObject* go = button->gameObject();
    auto* trigger = go->AddComponent<engine::EventTrigger>();
    // The callbacks hold Refs and test self, so an event that arrives after this component is
    // destroyed does nothing.
    engine::Ref<DroneCameraController> self = this;
    engine::Ref<engine::GameObject> pressed = go;
    trigger->Add(engine::EventTriggerType::PointerDown, [self, pressed, direction] {
        if (self)
            self->Press(pressed.Get(), direction);
    });
    trigger->Add(engine::EventTriggerType::PointerUp, [self, pressed, direction] {
        if (self)
            self->Release(pressed.Get(), direction);
    });
}

engine::Vector3 DroneCameraController::Velocity(const engine::Vector3& direction) const {
    // With the default speeds, up (0, 1, 0) becomes (0, 5, 0) and forward (0, 0, 1) becomes (0, 0,
    // 10).
    const float speed = direction.y == 0.0f ? moveSpeed : heightSpeed;
    return direction.normalized() * speed;
}

void DroneCameraController::AddDirection(const engine::Vector3& direction) {
    moveDirection = moveDirection + Velocity(direction);
}

void DroneCameraController::RemoveDirection(const engine::Vector3& direction) {
    // The velocity is computed again rather than stored, so moveSpeed and heightSpeed must stay
    // the same while a button is held, or the sum will not return to zero.
    moveDirection = moveDirection - Velocity(direction);
}

void DroneCameraController::Press(engine::GameObject* button, const engine::Vector3& direction) {
    // A button counts once while held, and only while this camera runs.
    if (!isActiveAndEnabled() ||
        std::any_of(held_.begin(), held_.end(), [button](const Held& h) { return h.button.Get() == button; }))
        return;
    held_.push_back({button, direction});
    AddDirection(direction);
}

void DroneCameraController::Release(engine::GameObject* button, const engine::Vector3& direction) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [button](const Held& h) { return h.button.Get() == button; });
    // A lift without an entry belongs to a press that was refused or already dropped; subtracting
    // for it would leave the camera drifting the opposite way.
    if (it == held_.end())
        return;
    held_.erase(it);
    RemoveDirection(direction);
}

void DroneCameraController::ReleaseHidden() {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = held_.size(); i-- > 0;) {
        if (held_[i].button && held_[i].button->activeInHierarchy())
            continue;
        RemoveDirection(held_[i].direction);
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DroneCameraController::OnDisable() {
    held_.clear();
    moveDirection = engine::Vector3::zero();
}

void DroneCameraController::HandleSwipeRotation() {
    if (engine::Touchscreen::touchCount() != 1)
        return;
    const engine::Touch touch = engine::Touchscreen::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved)
        return;
    // At 0.2 degrees per pixel, a 100-pixel swipe to the right adds 20 degrees of yaw. Yaw is not
    // wrapped, so turning past 360 keeps easing the same way instead of spinning back.
    targetRotation.x += touch.deltaPosition.x * swipeSensitivity;
    targetRotation.y -= touch.deltaPosition.y * swipeSensitivity;
    targetRotation.y = engine::Mathf::Clamp(targetRotation.y, -kMaxPitch, kMaxPitch);
}

void DroneCameraController::Update() {
    ReleaseHidden();
    HandleSwipeRotation();
    const float dt = engine::Time::deltaTime();
    // The push is turned by the camera's current rotation, pitch included, so forward while
    // looking down also loses height.
    targetPosition = targetPosition + transform()->TransformDirection(moveDirection) * dt;
    targetPosition.x = engine::Mathf::Clamp(targetPosition.x, minX, maxX);
    targetPosition.y = engine::Mathf::Clamp(targetPosition.y, minY, maxY);
    targetPosition.z = engine::Mathf::Clamp(targetPosition.z, minZ, maxZ);
    // At 60 frames per second a smoothing of 5 closes about 8% of the remaining gap per frame (5 /
    // 60).
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), targetPosition, dt * smoothing));
    currentRotation = engine::Vector2::Lerp(currentRotation, targetRotation, dt * rotationSmoothing);
    transform()->SetRotation(engine::Quaternion::Euler(currentRotation.y, currentRotation.x, 0.0f));
}

}  // namespace game
