#include "platform/kits/CameraController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/UltimateCharacterLocomotion.h"

namespace kits {

void CameraController::Start() {
    if (character_)
        return;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Player")) {
        if (go->GetComponent<UltimateCharacterLocomotion>()) {
            SetCharacter(go);
            return;
        }
    }
}

void CameraController::SetCharacter(engine::GameObject* character) {
    if (character_ && character_.Get() != character) {
        if (auto* loco = character_->GetComponent<UltimateCharacterLocomotion>();
            loco && loco->lookSource.Get() == this)
            loco->lookSource.Reset();
    }
    character_ = character;
    if (character) {
        if (auto* loco = character->GetComponent<UltimateCharacterLocomotion>())
            loco->lookSource = this;
    }
}

void CameraController::LateUpdate() {
    if (!character_)
        return;
    engine::Transform* target = character_->transform();
    const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
    transform()->SetPosition(target->position() + yaw * offset);
    transform()->LookAt(target->position() + engine::Vector3::up() * 1.5f);
}

}  // namespace kits
