/*
 * Follows a vehicle or police unit through its enables and disables. Switching off, or the
 * showroom call, goes through Release, which adjusts the controller's counters and, for player
 * cars and helicopters, schedules AddInPool. That later call re-pools the object only if it has
 * not been enabled again meanwhile.
 */
#include "flow/A_MPooler.h"

#include <algorithm>

#include "flow/MGameController.h"
#include "platform/engine/Object.h"

namespace game {

A_MPooler::A_MPooler() {
    RegisterMethod("AddInPool", &A_MPooler::AddInPool);
    RegisterMethod("AddinPoolAtShowRoom", &A_MPooler::AddinPoolAtShowRoom);
    RegisterMethod("DeathEvent", &A_MPooler::DeathEvent);
}

void A_MPooler::OnEnable() {
    ++enables_;
}

void A_MPooler::OnDisable() {
    Release();
}

void A_MPooler::AddinPoolAtShowRoom() {
    Release();
}

void A_MPooler::Release() {
    MGameController* controller = MGameController::Instance;
    if (!controller)
        return;
    // Released at enable 1 and switched on again within 12 s, the object reaches 2; AddInPool then
    // finds 2 against 1 and leaves it alone.
    enablesAtRelease_ = enables_;
    const bool placed = placedBySpawner;
    // Cleared at once, so the showroom call followed by OnDisable lowers a spawn counter only
    // once.
    placedBySpawner = false;
    switch (poolName) {
        case PoolName::PoliceCarPool:
        case PoolName::PoliceDriverPool:
            // The floor of zero keeps an extra release from making the count negative.
            controller->policeCarCount = std::max(0, controller->policeCarCount - 1);
            break;
        case PoolName::PlayerCarPool:
            if (placed)
                controller->spawnedPlayerCars = std::max(0, controller->spawnedPlayerCars - 1);
            Invoke("AddInPool", kReturnDelay);
            break;
        case PoolName::HeliPool:
            if (placed)
                controller->spawnedHeliCount = std::max(0, controller->spawnedHeliCount - 1);
            Invoke("AddInPool", kReturnDelay);
            break;
        case PoolName::npcPool:
            break;
    }
}

void A_MPooler::AddInPool() {
    MGameController* controller = MGameController::Instance;
    if (!controller)
        return;
    // Switched on again since it was released: it is in use, not idle.
    if (enables_ != enablesAtRelease_)
        return;
    if (poolName == PoolName::PlayerCarPool) {
        controller->AddInPool(transform(), controller->playerCarPool);
    } else if (poolName == PoolName::HeliPool) {
        controller->AddInPool(transform(), controller->heliPool);
    }
}

void A_MPooler::DeathEvent() {
    engine::Object::Destroy(gameObject(), 2.0f);
}

}  // namespace game
