/*
 * Drives a car toward a target by writing throttle, brake and steering into the car controller on
 * the same object every fixed step. FixedUpdate asks Lead for a point to steer at and the distance
 * left, then turns these into inputs. Lead keeps a planned list of corners between steps and
 * replans it now and then. It needs the navigator that Start creates; without a usable agent or
 * path the car heads straight for the target.
 */
#include "platform/kits/VKT_AICarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPath.h"

namespace kits {

// The planning state is left at its defaults, so the first Lead call of a copy plans at once.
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
    // The engine comes up only after the controller's delayed start, so throttle written before
    // that has no effect.
    if (VKT_CarControllerV3* controller = car()) {
        controller->externalController = true;
        controller->StartEngine();
    }
    if (onStarted)
        onStarted(*this);
}

namespace {
constexpr int kReplanSteps = 10;        // fixed steps between two looks for the way
constexpr float kCornerReached = 3.0f;  // metres: a corner this near is passed, the next one leads
constexpr float kCarClearance = 2.5f;   // metres wider than a walker a car takes a turn
}  // namespace

bool VKT_AICarController::Lead(const engine::Vector3& from, const engine::Vector3& goal, engine::Vector3& aim,
                               float& left) {
    auto* agent = navigator ? navigator->GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!agent || !agent->isActiveAndEnabled())
        return false;
    // The navigator rides with the car: it finds the way, the car drives it.
    navigator->transform()->SetLocalPosition(engine::Vector3::zero());
    // The agent is stopped so that it does not walk its object away from the car.
    agent->SetIsStopped(true);
    // The counter drops before the test, so a plan lasts ten steps, or less if the goal moves over
    // 2 m from where it was planned. A failed plan leaves corners_ empty until the next one.
    if (--replanIn_ <= 0 || engine::Vector3::Distance(goal, plannedFor_) > 2.0f) {
        replanIn_ = kReplanSteps;
        plannedFor_ = goal;
        engine::NavMeshPath path;
        corners_.clear();
        if (engine::NavMesh::CalculatePath(navigator->transform()->position(), goal,
                                           engine::NavMesh::AllAreas, path) &&
            path.corners.size() >= 2)
            corners_.assign(path.corners.begin() + 1, path.corners.end());
        // The way hugs what it goes round at a walker's width; a car keeps wider of it, on the
        // outside of each turn.
        for (std::size_t i = 0; i + 1 < corners_.size(); ++i) {
            // corners_ lacks the path's first point, so path.corners[i] is the point before
            // corners_[i]. It is read from the path because the previous entry of corners_ has
            // already been shifted.
            const engine::Vector3 before = i == 0 ? path.corners.front() : path.corners[i];
            engine::Vector3 in = corners_[i] - before, out = corners_[i + 1] - corners_[i];
            in.y = out.y = 0.0f;
            if (in.sqrMagnitude() < 1e-4f || out.sqrMagnitude() < 1e-4f)
                continue;
            // Going along +z and then +x gives (-1, 0, 1), which moves the corner about 1.77 m
            // back in x and 1.77 m on in z. On a straight stretch the difference is near zero and
            // the corner stays. The last corner is not shifted.
            const engine::Vector3 outside = in.normalized() - out.normalized();
            if (outside.sqrMagnitude() > 1e-4f)
                corners_[i] += outside.normalized() * kCarClearance;
        }
    }
    auto flat = [](const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude();
    };
    // The last corner is kept even when near, so there is still a point to aim at.
    while (corners_.size() > 1 && flat(corners_.front(), from) < kCornerReached)
        corners_.erase(corners_.begin());
    if (corners_.empty())
        return false;
    aim = corners_.front();
    left = flat(aim, from);
    for (std::size_t i = 1; i < corners_.size(); ++i)
        left += flat(corners_[i], corners_[i - 1]);
    // The goal may have moved since the plan, so the straight stretch from the last corner to it
    // is added.
    left += flat(goal, corners_.back());
    return true;
}

void VKT_AICarController::FixedUpdate() {
    VKT_CarControllerV3* controller = car();
    if (!controller)
        return;
    // Set again each step because OnDisable clears it and Start does not run a second time on
    // re-enabling.
    controller->externalController = true;
    controller->handbrakeInput = 0.0f;
    if (!target) {
        controller->throttleInput = 0.0f;
        controller->steerInput = 0.0f;
        controller->brakeInput = 1.0f;
        return;
    }
    engine::Vector3 aim = target->position();
    float distance = 0.0f;
    const bool led = Lead(transform()->position(), target->position(), aim, distance);
    const engine::Vector3 local = transform()->InverseTransformPoint(aim);
    if (!led)
        distance = engine::Vector3(local.x, 0.0f, local.z).magnitude();
    // 0 is straight ahead and positive is to the right. With a 35 degree limit, 17.5 degrees gives
    // half steering and 45 degrees gives full.
    const float angle = engine::Mathf::Atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    const float maxSteer = controller->maxSteerAngle > 0.0f ? controller->maxSteerAngle : 35.0f;
    controller->steerInput = engine::Mathf::Clamp(angle / maxSteer, -1.0f, 1.0f);
    // The speed from which the car still stops before the target at about 5 m/s².
    const float room = std::max(0.0f, distance - stopDistance);
    // From v = sqrt(2ad): 26 m away with a stop distance of 6 leaves 20 m of room and allows about
    // 14.1 m/s.
    float wanted = std::min(chaseSpeed, std::sqrt(2.0f * 5.0f * room));
    if (local.z < 0.0f)
        wanted = std::min(wanted, 5.0f);  // a target behind is reached by turning slowly
    else if (led && std::abs(angle) > 30.0f)
        wanted = std::min(wanted, 8.0f);  // round a corner of the way
    const float along = controller->forwardSpeed();
    // The margin of 1 m/s keeps the car from switching between throttle and brake around the
    // wanted speed. Beyond it, 2.5 m/s too fast gives half brake.
    if (distance <= stopDistance || along > wanted + 1.0f) {
        controller->throttleInput = 0.0f;
        controller->brakeInput =
            distance <= stopDistance ? 1.0f : engine::Mathf::Clamp01((along - wanted) / 5.0f);
        return;
    }
    controller->brakeInput = 0.0f;
    // Holds 0.2 throttle at the wanted speed, reaches full at 2.4 m/s below it and zero at 0.6 m/s
    // above. It is not negative, so the AI does not reverse.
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
