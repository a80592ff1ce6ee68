/*
 * Sets the transform's height from a downward ray in LateUpdate, so it corrects movement made by
 * the frame's Update calls.
 */
#include "missions_npc/GolemGroundFollower.h"

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

void GolemGroundFollower::LateUpdate() {
    engine::Transform* t = transform();
    const engine::Vector3 origin = t->position() + engine::Vector3::up() * raycastHeight;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, engine::Physics::kInfinity,
                                  groundMask))
        return;
    engine::Vector3 at = t->position();
    at.y = hit.point.y + stickOffset;
    t->SetPosition(at);
    if (alignToSlope) {
        // The smallest turn from the current up to the ground normal goes on top of the present
        // rotation, so the body tilts from its current pose.
        const engine::Quaternion target =
            engine::Quaternion::FromToRotation(t->up(), hit.normal) * t->rotation();
        // At 0.02 s per frame this covers a tenth of the remaining tilt.
        t->SetRotation(engine::Quaternion::Slerp(t->rotation(), target, engine::Time::deltaTime() * 5.0f));
    }
}

}  // namespace game
