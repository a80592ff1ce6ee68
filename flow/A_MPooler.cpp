#include "flow/A_MPooler.h"

#include <algorithm>

#include "flow/MGameController.h"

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
    enablesAtRelease_ = enables_;
    switch (poolName) {
        case PoolName::PoliceCarPool:
        case PoolName::PoliceDriverPool:
            controller->policeCarCount = std::max(0, controller->policeCarCount - 1);
            break;
        case PoolName::PlayerCarPool:
            --controller->spawnedPlayerCars;
            Invoke("AddInPool", kReturnDelay);
            break;
        case PoolName::HeliPool:
            --controller->spawnedHeliCount;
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
