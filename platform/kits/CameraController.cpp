/*
 * Places the camera behind the character after each frame's updates and, while the static gate is
 * open, eases its field of view between the normal and sniper values. SetCharacter links the view
 * to a character, and positioning does nothing until one is set. Enabling starts a coroutine that
 * snaps the view only if the shared disable flag is set when its wait ends.
 */
#include "platform/kits/CameraController.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/UltimateCharacterLocomotion.h"

namespace kits {

namespace {
constexpr float kSnapDelay = 1.8f;
}  // namespace

void CameraController::Start() {
    started_ = true;
    // A character assigned beforehand is kept, and the tag search is skipped.
    if (character_)
        return;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Player")) {
        if (go->GetComponent<UltimateCharacterLocomotion>()) {
            SetCharacter(go);
            break;
        }
    }
    UpdateFieldOfView(true);
}

void CameraController::OnEnable() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(SnapAfterEnable());
}

void CameraController::OnDisable() {
    Playerdisable = true;
}

engine::Routine CameraController::SnapAfterEnable() {
    // The 1.8-second wait is made when the controller starts; the very first enable comes before.
    if (started_) {
        co_await engine::WaitForSeconds(kSnapDelay);
    } else {
        co_await engine::NextFrame();
    }
    // Read after the wait, so a disable during it still counts. The first snap to get here clears
    // the flag for all controllers.
    if (!Playerdisable)
        co_return;
    Playerdisable = false;
    ImmediatePosition();
    engine::Debug::Log("player name-----" + (character_ ? character_->name() : std::string{}));
}

void CameraController::SetCharacter(engine::GameObject* character) {
    if (character_ && character_.Get() != character) {
        // The old character's look source is cleared only if it is still this controller, so
        // another one's claim survives.
        if (auto* loco = character_->GetComponent<UltimateCharacterLocomotion>();
            loco && loco->lookSource.Get() == this)
            loco->lookSource.Reset();
    }
    character_ = character;
    if (character) {
        if (auto* loco = character->GetComponent<UltimateCharacterLocomotion>())
            loco->lookSource = this;
        UpdateFieldOfView(true);
    }
}

engine::Camera* CameraController::camera() const {
    if (auto* own = GetComponent<engine::Camera>())
        return own;
    return GetComponentInChildren<engine::Camera>(true);
}

void CameraController::SetZoom(bool zoom) {
    if (zoom_ == zoom)
        return;
    zoom_ = zoom;
    if (OnZoomCustom.count() > 0)
        OnZoomCustom.Raise();
}

void CameraController::ImmediatePosition() {
    if (!character_)
        return;
    engine::Transform* target = character_->transform();
    // Only the heading is used, so a leaning character does not tilt the offset: at 180 degrees,
    // (0, 2, -4) becomes (0, 2, 4).
    const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
    transform()->SetPosition(target->position() + yaw * offset);
    transform()->LookAt(target->position() + engine::Vector3::up() * 1.5f);
    UpdateFieldOfView(true);
}

void CameraController::UpdateFieldOfView(bool immediate) {
    if (!myfovbool)
        return;
    engine::Camera* cam = camera();
    if (!cam)
        return;
    const float target = isSniperActive && zoom_ ? sniperZoom : fieldOfView;
    // Already at rest with no zoom wanted: -1 marks that no ease is running.
    if (cam->fieldOfView() == fieldOfView && target == fieldOfView) {
        easeTarget_ = -1.0f;
        return;
    }
    if (immediate || fieldOfViewDamping <= 0.0f) {
        cam->SetFieldOfView(target);
        easeTarget_ = -1.0f;
        return;
    }
    // A changed target restarts the ease from the current view, so reversing a zoom midway does
    // not jump.
    if (easeTarget_ != target) {
        easeTarget_ = target;
        easeFrom_ = cam->fieldOfView();
        easeTime_ = 0.0f;
    }
    easeTime_ += engine::Time::deltaTime();
    const float t = std::clamp(easeTime_ / fieldOfViewDamping, 0.0f, 1.0f);
    // Smoothstep: from 60 to 20 over 0.2 s, 0.05 s gives t = 0.25, smooth = 0.156 and a view of
    // 53.75 degrees.
    const float smooth = t * t * (3.0f - 2.0f * t);
    cam->SetFieldOfView(easeFrom_ + (easeTarget_ - easeFrom_) * smooth);
    if (t >= 1.0f)
        easeTarget_ = -1.0f;
}

void CameraController::LateUpdate() {
    if (!character_)
        return;
    engine::Transform* target = character_->transform();
    const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
    transform()->SetPosition(target->position() + yaw * offset);
    transform()->LookAt(target->position() + engine::Vector3::up() * 1.5f);
    UpdateFieldOfView(false);
}

}  // namespace kits
