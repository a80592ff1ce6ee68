/*
 * Moves flyers between the hub's pool and the spawn points around the player. Start launches two
 * endless coroutines: PlacePass takes flyers out of the pool and lists them in heliSpawned, and
 * FarPass walks that list and puts distant ones back. Both use the same radius around the player.
 * Placing raises the hub's spawnedHeliCount; FarPass does not change it.
 */
#include "player_vehicles/MHeliSpawner.h"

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
#include "player_vehicles/JetPackDriveSource.h"

namespace game {

void MHeliSpawner::OnEnable() {
    inst = this;
}

void MHeliSpawner::Start() {
    wait2s = 2.0f;
    wait4s = 4.0f;
    StartCoroutine(FindSpawnPoints());
    StartCoroutine(CheckFar());
}

engine::Routine MHeliSpawner::FindSpawnPoints() {
    while (true) {
        co_await engine::WaitForSeconds(wait4s.value_or(4.0f));
        PlacePass();
    }
}

engine::Routine MHeliSpawner::CheckFar() {
    while (true) {
        co_await engine::WaitForSeconds(wait2s.value_or(2.0f));
        FarPass();
    }
}

void MHeliSpawner::PlacePass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player || !gc->heliPool)
        return;
    const auto points = engine::Physics::OverlapSphere(gc->player->position(), radius, ignoreMask,
                                                       engine::QueryTriggerInteraction::Collide);
    const std::size_t most = std::min<std::size_t>(points.size(), kMaxPerPass);
    std::size_t placed = 0;
    std::size_t next = 0;
    // The count is tested before each placement, so it may end one above the limit: starting at 2,
    // two flyers go out and the loop stops at 4.
    while (gc->spawnedHeliCount <= kCounterLimit && gc->heliPool->childCount() > 0 && placed < most &&
           next < points.size()) {
        engine::Transform* child = gc->heliPool->GetChild(0);
        // Detaching moves the next flyer to index 0, so each round takes a different one, and the
        // loop still ends when a child without a drive source is skipped.
        child->SetParent(nullptr, true);
        p = child->gameObject();
        engine::Transform* point = points[next++]->transform();
        auto* source = p->GetComponent<JetPackDriveSource>();
        if (!source) {
            engine::Debug::LogError("MHeliSpawner: '" + p->name() + "' has no drive source; not placed");
            continue;
        }
        source->RVJETPACK = false;
        // The reservation, pose and spawner mark are all set before SetActive(true), so the enable
        // callbacks find them in place.
        source->ReservePoint(point);
        child->SetPositionAndRotation(point->position(), point->rotation());
        if (auto* pooler = p->GetComponent<A_MPooler>())
            pooler->placedBySpawner = true;
        p->SetActive(true);
        heliSpawned.emplace_back(p);
        ++gc->spawnedHeliCount;
        ++placed;
    }
}

void MHeliSpawner::FarPass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return;
    const engine::Vector3 here = gc->player->position();
    // The predicate does the work as well as the test: true drops the entry, either because the
    // flyer no longer exists or because it has just been sent back. At the default radius, 80 m
    // stays out and 81 m goes back.
    std::erase_if(heliSpawned, [&](const engine::Ref<engine::GameObject>& flyer) {
        if (!flyer)
            return true;
        if (engine::Vector3::Distance(flyer->transform()->position(), here) <= radius)
            return false;
        if (auto* source = flyer->GetComponent<JetPackDriveSource>())
            source->RVJETPACK = false;
        if (gc->heliPool)
            flyer->transform()->SetParent(gc->heliPool, true);
        flyer->SetActive(false);
        return true;
    });
}

engine::GameObject* MHeliSpawner::InitPoliceCar() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || gc->policeCars.empty() || !gc->policeCars[0])
        return nullptr;
    return engine::Object::Instantiate(gc->policeCars[0]);
}

}  // namespace game
