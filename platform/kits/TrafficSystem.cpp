/*
 * Records the player that traffic is set up around and the vehicles that do not count as traffic.
 * Exclusions are held as references that read as null once a vehicle is destroyed.
 */
#include "platform/kits/TrafficSystem.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace kits {

void TrafficSystem::Initialize(engine::Transform* player) {
    engine::AssertMainThread("TrafficSystem::Initialize");
    if (!player) {
        engine::Debug::LogWarning(
            "TrafficSystem: no player to place the traffic around; the traffic stays off.");
        return;
    }
    player_ = player;
    initialized_ = true;
}

void TrafficSystem::ExcludeVehicle(engine::GameObject* vehicle) {
    // The membership test keeps each vehicle in the list at most once.
    if (!vehicle || IsExcluded(vehicle))
        return;
    excluded_.emplace_back(vehicle);
}

void TrafficSystem::IncludeVehicle(engine::GameObject* vehicle) {
    if (!vehicle)
        return;
    // Entries of destroyed vehicles are purged in the same pass.
    std::erase_if(excluded_,
                  [vehicle](const engine::Ref<engine::GameObject>& v) { return !v || v.Get() == vehicle; });
}

bool TrafficSystem::IsExcluded(const engine::GameObject* vehicle) const {
    // Null is ruled out first, because it would match the entry of a destroyed vehicle.
    return vehicle &&
           std::any_of(excluded_.begin(), excluded_.end(),
                       [vehicle](const engine::Ref<engine::GameObject>& v) { return v.Get() == vehicle; });
}

}  // namespace kits
