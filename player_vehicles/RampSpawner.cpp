/*
 * Places a temporary ramp in front of the vehicle held in the static car. TrySpawnRamp first
 * sweeps a sphere along the vehicle's forward axis, and a hit ends the attempt with the toast and
 * a log line. On a clear path it instantiates the prefab and schedules its destruction at once, so
 * no ramp has to be tracked.
 */
#include "player_vehicles/RampSpawner.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

RampSpawner::RampSpawner() {
    RegisterMethod("TrySpawnRamp", &RampSpawner::TrySpawnRamp);
}

void RampSpawner::TrySpawnRamp() {
    engine::Transform* vehicle = car.Get();
    if (!vehicle)
        return;
    const engine::Vector3 from = vehicle->position();
    const engine::Vector3 ahead = vehicle->forward();
    engine::RaycastHit hit;
    // Triggers are zones, not obstacles: a ramp may stand in one.
    if (engine::Physics::SphereCast(from, checkRadius, ahead, hit, checkDistance, obstacleLayers,
                                    engine::QueryTriggerInteraction::Ignore)) {
        if (CanNotSpawnHereToast)
            CanNotSpawnHereToast->SetActive(true);
        engine::Debug::Log("Ramp cannot be spawned, obstacle detected: " +
                           hit.collider->gameObject()->name());
        return;
    }
    if (!rampPrefab)
        return;
    // The distance runs along the vehicle's own forward axis, tilt included. With the defaults, a
    // vehicle at (0, 0, 0) facing (0, 0, 1) gets its ramp at (0, 0, 10), inside the 12 units just
    // swept.
    const engine::Vector3 at = from + ahead * spawnDistance + engine::Vector3::up() * rampHeightOffset;
    engine::GameObject* ramp = engine::Object::Instantiate(
        rampPrefab, at, engine::Quaternion::LookRotation(ahead, engine::Vector3::up()));
    engine::Object::Destroy(ramp, kRampLifetime);
    engine::Debug::Log("Ramp spawned in front of car!");
}

}  // namespace game
