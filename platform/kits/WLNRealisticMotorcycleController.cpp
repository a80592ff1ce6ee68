/*
 * Each physics step turns two touch axes into a push along the nose and a yaw, then derives speed
 * and gear from the velocity read before the push.
 */
#include "platform/kits/WLNRealisticMotorcycleController.h"

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TouchInput.h"

namespace kits {

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kGearSpan = 30.0f;
}  // namespace

void WLNRealisticMotorcycleController::OnEnable() {
    if (onEnabled)
        onEnabled(*this);
}

void WLNRealisticMotorcycleController::OnDisable() {
    if (onDisabled)
        onDisabled(*this);
}

void WLNRealisticMotorcycleController::FixedUpdate() {
    engine::Rigidbody* body = rigid();
    if (!body || body->isKinematic())
        return;
    const float dt = engine::Time::fixedDeltaTime();
    const float throttle = TouchInput::GetAxis(TouchInput::kVertical);
    const float turn = TouchInput::GetAxis(TouchInput::kHorizontal);
    const engine::Vector3 forward = transform()->forward();
    const float along = engine::Vector3::Dot(body->velocity(), forward);
    // At the limit thrust is cut, but throttle against the motion still passes, so the rider can
    // slow down from above maxSpeed.
    if (std::fabs(along) * kKmhPerMs < maxSpeed || throttle * along < 0.0f)
        body->AddForce(forward * (throttle * acceleration), engine::ForceMode::Acceleration);
    if (std::fabs(turn) > 0.0f && std::fabs(along) > 0.5f) {
        const engine::Quaternion yaw = engine::Quaternion::Euler(0.0f, turn * turnRate * dt, 0.0f);
        body->SetRotation(body->rotation() * yaw);
    }
    speed = along * kKmhPerMs;
    // At 45 km/h this gives 1 + 1, gear 2; rolling backwards makes speed negative, hence gear 0.
    currentGear = speed < 1.0f ? 0 : 1 + static_cast<int>(speed / kGearSpan);
}

}  // namespace kits
