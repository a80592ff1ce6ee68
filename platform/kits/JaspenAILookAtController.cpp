/*
 * Turns an attacking character toward its target and reports how far off its aim is. The turn runs
 * in LateUpdate, after the behaviours' Update has settled the attacking state, so the angle that
 * Update tests includes turns up to the previous frame.
 */
#include "platform/kits/JaspenAILookAtController.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/JaspenAIBehaviors.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIInitializer.h"

namespace kits {

namespace {

// Signed yaw from the character's forward to `target`, degrees (left negative).
float YawTo(const engine::Transform& me, const engine::Vector3& target) {
    const engine::Vector3 local = me.InverseTransformPoint(target);
    // A target directly above, below or at the character has no direction about the vertical, so
    // it counts as straight ahead.
    if (std::fabs(local.x) < 1e-5f && std::fabs(local.z) < 1e-5f)
        return 0.0f;
    // x goes first so that zero is forward: local (1, 0, 1) gives 45 degrees, (-1, 0, 0) gives
    // -90.
    return engine::Mathf::Atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

float JaspenAILookAtController::AngleToTarget() const {
    const auto* detection = GetComponent<JaspenAIDetection>();
    if (!detection || !detection->target())
        return 0.0f;
    return std::fabs(YawTo(*transform(), detection->target()->position()));
}

void JaspenAILookAtController::LateUpdate() {
    if (!JaspenAIInitializer::SetRuns(*gameObject()))
        return;
    const auto* behaviors = GetComponent<JaspenAIBehaviors>();
    const auto* detection = GetComponent<JaspenAIDetection>();
    if (!behaviors || !behaviors->isAttacking() || !detection || !detection->target())
        return;
    const float yaw = YawTo(*transform(), detection->target()->position());
    const float step = turnSpeed * engine::Time::deltaTime();
    // Limits the turn without overshooting: at 540 degrees per second and a 0.02 s frame the step
    // is 10.8, so a yaw of 30 turns 10.8 and a yaw of 4 turns 4.
    const float turn = engine::Mathf::Clamp(yaw, -step, step);
    transform()->Rotate(engine::Vector3::up(), turn, engine::Space::World);
}

}  // namespace kits
