/*
 * Runs two endless coroutines that share the list jetSpawned. PlacePass looks for point colliders
 * round the player, takes flyers out of the controller's pool, reserves a point for each and adds
 * them to the list. FarPass walks the same list and sends distant flyers back to the pool, where a
 * later PlacePass can take them again. Both passes do nothing while the controller or the player
 * is absent.
 */
#include "player_vehicles/A_JetPackSpawner.h"

#include <algorithm>

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"
#include "player_vehicles/JetPackDriveSource.h"

namespace game {

void A_JetPackSpawner::Start() {
    wait2s = 2.0f;
    wait3s = 3.0f;
    StartCoroutine(FindSpawnPoints());
    StartCoroutine(CheckFar());
}

engine::Routine A_JetPackSpawner::FindSpawnPoints() {
    while (true) {
        // The wait comes before the pass, so the first placement happens one full interval after
        // Start. An unset wait3s falls back to 3 s.
        co_await engine::WaitForSeconds(wait3s.value_or(3.0f));
        PlacePass();
    }
}

engine::Routine A_JetPackSpawner::CheckFar() {
    while (true) {
        co_await engine::WaitForSeconds(wait2s.value_or(2.0f));
        FarPass();
    }
}

void A_JetPackSpawner::PlacePass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player || !gc->jetPackCarPool)
        return;
    const auto points = engine::Physics::OverlapSphere(gc->player->position(), radius, ignoreMask,
                                                       engine::QueryTriggerInteraction::Collide);
    // Caps the pass by points and by kMaxPerPass: 8 points give 5, 2 points give 2.
    const std::size_t most = std::min<std::size_t>(points.size(), kMaxPerPass);
    std::size_t placed = 0;
    std::size_t next = 0;
    // The counter is tested before each placement, so starting from 0 the values 0, 1, 2 and 3
    // pass and a fourth flyer still goes out. Detaching child 0 from the pool shrinks it, which is
    // why GetChild(0) yields a new flyer each round.
    while (gc->spawnedJetPacks <= kCounterLimit && gc->jetPackCarPool->childCount() > 0 && placed < most &&
           next < points.size()) {
        engine::Transform* child = gc->jetPackCarPool->GetChild(0);
        child->SetParent(nullptr, true);
        p = child->gameObject();
        engine::Transform* point = points[next++]->transform();
        auto* source = p->GetComponent<JetPackDriveSource>();
        if (!source) {
            engine::Debug::LogError("A_JetPackSpawner: '" + p->name() + "' has no drive source; not placed");
            continue;
        }
        // The point is reserved before the flyer is moved and switched on, so it is already held
        // when the flyer becomes active.
        source->ReservePoint(point);
        child->SetPositionAndRotation(point->position(), point->rotation());
        p->SetActive(true);
        jetSpawned.emplace_back(p);
        ++gc->spawnedJetPacks;
        ++placed;
    }
}

void A_JetPackSpawner::FarPass() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return;
    const engine::Vector3 here = gc->player->position();
    // Returning true drops the entry: a flyer that no longer exists goes at once, and one exactly
    // at `radius` stays.
    std::erase_if(jetSpawned, [&](const engine::Ref<engine::GameObject>& flyer) {
        if (!flyer)
            return true;
        if (engine::Vector3::Distance(flyer->transform()->position(), here) <= radius)
            return false;
        // Without a pool the flyer keeps its parent but is still switched off and dropped from the
        // list.
        if (gc->jetPackCarPool)
            flyer->transform()->SetParent(gc->jetPackCarPool, true);
        flyer->SetActive(false);
        return true;
    });
}

}  // namespace game
