/*
 * Holds a rigidbody up with a separate push at each anchor, then adds thrust and turning from the
 * touch axes.
 */
#include "player_vehicles/hover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

void hover::Start() {
    hb = GetComponent<engine::Rigidbody>();
}

void hover::FixedUpdate() {
    if (!hb)
        return;
    const engine::Vector3 up = transform()->up();
    for (const auto& anchor : anchors) {
        if (!anchor)
            continue;
        engine::RaycastHit hit;
        // An anchor whose ray hits nothing gives no lift, while thrust and torque below still
        // apply.
        if (!engine::Physics::Raycast(anchor->position(), -anchor->up(), hit))
            continue;
        // Only the vertical gap counts, even for a tilted ray. With mult 2.5, a gap of 0.5 gives a
        // lift of 5, and 0.05 or less gives 50.
        const float h = std::max(std::fabs(hit.point.y - anchor->position().y), kMinHeight);
        hb->AddForceAtPosition(up * (mult * (1.0f / h)), anchor->position(), engine::ForceMode::Acceleration);
    }
    hb->AddForce(transform()->forward() *
                 (kits::TouchInput::GetAxis(kits::TouchInput::kVertical) * moveForce));
    hb->AddTorque(up * (kits::TouchInput::GetAxis(kits::TouchInput::kHorizontal) * turnTorque));
}

}  // namespace game
