/*
 * Opens the car door when the driver model is enabled and closes it from a coroutine after a
 * delay. Both moves fire the same trigger on the car's animator, and the exit animation uses the
 * model's own.
 */
#include "player_vehicles/CarDriver.h"

#include "flow/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace game {

namespace {
constexpr const char* kDoorTrigger = "OpenCloseDoor";
}

void CarDriver::Awake() {
    anim = GetComponent<kits::Animator>();
}

void CarDriver::OnEnable() {
    if (AudioManager::Instance)
        AudioManager::Instance->OpenCarDoorClip();
    engine::Transform* parent = transform()->parent();
    // Looked up on each enable, so the model must already be parented to its car when it is shown.
    carAnim = parent ? parent->gameObject()->GetComponent<kits::Animator>() : nullptr;
    if (!carAnim)
        return;
    carAnim->SetTrigger(kDoorTrigger);
    StartCoroutine(CloseDoorLater());
}

engine::Routine CarDriver::CloseDoorLater() {
    co_await engine::WaitForSeconds(kDoorCloseDelay);
    if (AudioManager::Instance)
        AudioManager::Instance->CloseCarDoorClip();
    // Tested again because the car may have been destroyed during the wait.
    if (carAnim)
        carAnim->SetTrigger(kDoorTrigger);
}

void CarDriver::OnDisable() {
    if (anim)
        anim->SetTrigger("CarExit");
}

}  // namespace game
