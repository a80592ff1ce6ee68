#include "platform/kits/VKT_AICarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/nav/NavMeshAgent.h"

namespace kits {

VKT_AICarController::VKT_AICarController(const VKT_AICarController& other)
    : engine::MonoBehaviour(other),
      target(other.target),
      stopDistance(other.stopDistance),
      chaseSpeed(other.chaseSpeed),
      navigatorRadius(other.navigatorRadius),
      navigatorSpeed(other.navigatorSpeed),
      navigatorAngularSpeed(other.navigatorAngularSpeed),
      navigatorAcceleration(other.navigatorAcceleration),
      navigatorHeight(other.navigatorHeight),
      navigatorAvoidancePriority(other.navigatorAvoidancePriority) {}

VKT_CarControllerV3* VKT_AICarController::car() const {
    return car_.Get(*this);
}

void VKT_AICarController::Start() {
    engine::GameObject* nav = engine::GameObject::Create("Navigator", transform());
    auto* agent = nav->AddComponent<engine::NavMeshAgent>();
    agent->speed = navigatorSpeed;
    navigator = nav;
    if (VKT_CarControllerV3* controller = car()) {
        controller->externalController = true;
        controller->StartEngine();
    }
    if (onStarted)
        onStarted(*this);
}

void VKT_AICarController::FixedUpdate() {
    VKT_CarControllerV3* controller = car();
    if (!controller)
        return;
    controller->externalController = true;
    controller->handbrakeInput = 0.0f;
    if (!target) {
        controller->throttleInput = 0.0f;
        controller->steerInput = 0.0f;
        controller->brakeInput = 1.0f;
        return;
    }
    const engine::Vector3 local = transform()->InverseTransformPoint(target->position());
    const float distance = engine::Vector3(local.x, 0.0f, local.z).magnitude();
    const float angle = engine::Mathf::Atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    const float maxSteer = controller->maxSteerAngle > 0.0f ? controller->maxSteerAngle : 35.0f;
    controller->steerInput = engine::Mathf::Clamp(angle / maxSteer, -1.0f, 1.0f);
    // The speed from which the car still stops before the target at about 5 m/s².
    const float room = std::max(0.0f, distance - stopDistance);
    float wanted = std::min(chaseSpeed, std::sqrt(2.0f * 5.0f * room));
    if (local.z < 0.0f)
        wanted = std::min(wanted, 5.0f);  // a target behind is reached by turning slowly
    const float along = controller->forwardSpeed();
    if (distance <= stopDistance || along > wanted + 1.0f) {
        controller->throttleInput = 0.0f;
        controller->brakeInput =
            distance <= stopDistance ? 1.0f : engine::Mathf::Clamp01((along - wanted) / 5.0f);
        return;
    }
    controller->brakeInput = 0.0f;
    controller->throttleInput = engine::Mathf::Clamp01((wanted - along) / 3.0f + 0.2f);
}

void VKT_AICarController::OnDisable() {
    VKT_CarControllerV3* controller = car();
    if (!controller)
        return;
    controller->externalController = false;
    controller->throttleInput = 0.0f;
    controller->brakeInput = 0.0f;
    controller->steerInput = 0.0f;
}

}  // namespace kits
