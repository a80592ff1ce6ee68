/*
 * Keeps pooled player vehicles on spawn points near the player. Start launches two endless
 * coroutines: PlacePass takes vehicles from the hub's playerCarPool, reserves a point and lists
 * them in playerSpawnedCars, and FarPass returns those beyond the radius. Cars, tanks and bikes
 * have separate drive sources, so two helpers hide the difference from both passes. Placing raises
 * spawnedPlayerCars; FarPass does not change it.
 */
#include "player_vehicles/MPlayerCarSpawner.h"

#include <algorithm>

#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"

namespace game {

namespace {

/// The vehicle's cheat flag, whichever drive source it has; false when it has none.
bool SetCheat(engine::GameObject* vehicle, bool value) {
    // Each drive source spells its flag differently, so the types are tried in turn and the first
    // one found is set.
    if (auto* car = vehicle->GetComponent<VKTDriveSource>()) {
        car->CheatMode = value;
        return true;
    }
    if (auto* tank = vehicle->GetComponent<TankDriveSource>()) {
        tank->CHeatMode = value;
        return true;
    }
    if (auto* bike = vehicle->GetComponent<WLNDriveSource>()) {
        bike->CheateMode = value;
        return true;
    }
    return false;
}

// Tries the same three types as SetCheat, so a new kind of drive source has to be added to both.
// The result tells PlacePass whether the vehicle can be placed at all.
bool Reserve(engine::GameObject* vehicle, engine::Transform* point) {
    if (auto* car = vehicle->GetComponent<VKTDriveSource>()) {
        car->ReservePoint(point);
        return true;
    }
    if (auto* tank = vehicle->GetComponent<TankDriveSource>()) {
        tank->ReservePoint(point);
        return true;
    }
    if (auto* bike = vehicle->GetComponent<WLNDriveSource>()) {
        bike->ReservePoint(point);
        return true;
    }
    return false;
}

}  // namespace

void MPlayerCarSpawner::OnEnable() {
    inst = this;
}

void MPlayerCarSpawner::Start() {
    wait2s = 2.0f;
    wait1s = 1.0f;
    StartCoroutine(FindSpawnPoints());
    StartCoroutine(CheckFar());
}

engine::Routine MPlayerCarSpawner::FindSpawnPoints() {
    while (true) {
        co_await engine::WaitForSeconds(wait2s.value_or(2.0f));
        PlacePass();
    }
}

engine::Routine MPlayerCarSpawner::CheckFar() {
    while (true) {
        co_await engine::WaitForSeconds(wait1s.value_or(1.0f));
        FarPass();
    }
}

void MPlayerCarSpawner::PlacePass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player || !gc->playerCarPool)
        return;
    positions = engine::Physics::OverlapSphere(gc->player->position(), radius, ignoreMask,
                                               engine::QueryTriggerInteraction::Collide);
    // The limit for this pass, the smaller of the points found and kMaxPerPass. With 3 points and
    // a cap no lower than that, t is 3.0 and placed runs through 0, 1 and 2.
    t = static_cast<float>(std::min<std::size_t>(positions.size(), kMaxPerPass));
    int placed = 0;
    std::size_t next = 0;
    // The count is tested before each placement and may still equal the limit, so it can end at
    // kCounterLimit + 1.
    while (gc->spawnedPlayerCars <= kCounterLimit && gc->playerCarPool->childCount() > 0 &&
           static_cast<float>(placed) < t && next < positions.size()) {
        engine::Transform* child = gc->playerCarPool->GetChild(0);
        // Detaching brings the next child to index 0, so a vehicle that is set aside below is not
        // picked again. Its point is used up too, but it does not count as placed.
        child->SetParent(nullptr, true);
        p = child->gameObject();
        engine::Transform* point = positions[next++]->transform();
        if (!Reserve(p, point)) {
            // A pool child without a drive source cannot hold a point: it is set aside, not placed.
            engine::Debug::LogError("MPlayerCarSpawner: '" + p->name() + "' has no drive source; not placed");
            continue;
        }
        SetCheat(p, false);
        // The pose and the spawner mark are set before activation, so the enable callbacks find
        // the vehicle already on its point.
        child->SetPositionAndRotation(point->position(), point->rotation());
        if (auto* pooler = p->GetComponent<A_MPooler>())
            pooler->placedBySpawner = true;
        p->SetActive(true);
        playerSpawnedCars.emplace_back(p);
        ++gc->spawnedPlayerCars;
        ++placed;
    }
}

void MPlayerCarSpawner::FarPass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return;
    const engine::Vector3 here = gc->player->position();
    // Returning true drops the entry, for a vehicle that no longer exists or one just sent back. A
    // vehicle at exactly the radius stays out.
    std::erase_if(playerSpawnedCars, [&](const engine::Ref<engine::GameObject>& vehicle) {
        if (!vehicle)
            return true;
        if (engine::Vector3::Distance(vehicle->transform()->position(), here) <= radius)
            return false;
        if (gc->playerCarPool)
            vehicle->transform()->SetParent(gc->playerCarPool, true);
        vehicle->SetActive(false);
        // The flag is raised only after deactivation, so the disable callbacks still see the value
        // from the time on the road. A pooled vehicle carries true until PlacePass clears it.
        SetCheat(vehicle, true);
        return true;
    });
}

engine::GameObject* MPlayerCarSpawner::InitPoliceCar() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || gc->policeCars.empty() || !gc->policeCars[0])
        return nullptr;
    return engine::Object::Instantiate(gc->policeCars[0]);
}

}  // namespace game
