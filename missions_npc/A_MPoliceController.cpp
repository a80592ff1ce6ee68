/*
 * Runs a police chase from enabling to disabling. OnEnable sets the escape centre on the player
 * and starts two routines: one adds police cars, the other tests whether he has left the circle or
 * moves the centre to him. LateUpdate separately decides whether he is being busted. Escaping
 * deactivates the object, which leads to OnDisable, where the stars, marker and remaining cars are
 * cleared. The star count drives both the car limit and the circle's size.
 */
#include "missions_npc/A_MPoliceController.h"

#include <algorithm>
#include <string>

#include "flow/MGameController.h"
#include "missions_npc/MPoliceCar.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {

MGameController* Controller() {
    return MGameController::Instance.Get();
}

}  // namespace

A_MPoliceController::A_MPoliceController() = default;

// --- stars ---------------------------------------------------------------------------------------

void A_MPoliceController::UpdateStars(int str) {
    activeStar = str;
    // This only turns stars blue; OnDisable is what turns them white again.
    for (int i = 0; i < activeStar && i < static_cast<int>(stars.size()); ++i) {
        if (stars[static_cast<std::size_t>(i)])
            stars[static_cast<std::size_t>(i)]->SetColor(engine::Color::blue());
    }
    if (policeEscapeArea) {
        // The scale is a diameter, so an escape radius of 150 gives a scale of 300 on each axis.
        const float diameter = 2.0f * EscapeRadius();
        policeEscapeArea->transform()->SetLocalScale({diameter, diameter, diameter});
        policeEscapeArea->SetActive(true);
    }
}

float A_MPoliceController::EscapeRadius() const {
    // One star reads entry 0 and five stars read entry 4; an index outside the list gives radius
    // 0.
    const int index = activeStar - 1;
    if (index < 0 || index >= static_cast<int>(escapeDistance.size()))
        return 0.0f;
    return escapeDistance[static_cast<std::size_t>(index)];
}

void A_MPoliceController::RemoveFromList(engine::GameObject* obj) {
    // References to cars that no longer exist are dropped in the same sweep.
    std::erase_if(activePoliceCars,
                  [obj](const engine::Ref<engine::GameObject>& car) { return !car || car.Get() == obj; });
}

// --- the wanted level ----------------------------------------------------------------------------

void A_MPoliceController::OnEnable() {
    // Created once and kept in the field, so later wanted levels reuse the same object.
    if (!activePoint)
        activePoint = engine::GameObject::Create("Active Police Point");
    // Each wanted level counts its own minute before the centre first moves.
    tTime = 0;
    PlaceCentre();
    StartCoroutine(Spawner());
    StartCoroutine(EscapeWatch());
}

void A_MPoliceController::Start() {
    wait5s = kPassSeconds;
}

void A_MPoliceController::PlaceCentre() {
    MGameController* gc = Controller();
    if (!gc || !gc->player || !activePoint)
        return;
    // The marker follows the centre, not the player, so it stays put between calls while he drives
    // away.
    activePoint->transform()->SetPosition(gc->player->position());
    if (policeEscapeArea)
        policeEscapeArea->transform()->SetPosition(activePoint->transform()->position());
}

engine::RoutineAwaiter A_MPoliceController::Wait() const {
    // Before the component has started there is no wait yet: the pass comes on the next frame.
    return wait5s ? engine::WaitForSeconds(*wait5s) : engine::NextFrame();
}

engine::Routine A_MPoliceController::Spawner() {
    while (true) {
        // The wait is asked for anew on each turn, so the five seconds apply as soon as Start has
        // set them.
        co_await Wait();
        SpawnPass();
    }
}

engine::Routine A_MPoliceController::EscapeWatch() {
    while (true) {
        co_await Wait();
        if (EscapePass())
            co_return;
    }
}

void A_MPoliceController::SpawnPass() {
    MGameController* gc = Controller();
    if (!gc || !gc->player)
        return;
    const engine::Vector3 at = gc->player->position();
    // Colliders on the ignoreMask layers serve as spawn points, and trigger colliders count as
    // well.
    const auto points =
        engine::Physics::OverlapSphere(at, spawnRadius, ignoreMask, engine::QueryTriggerInteraction::Collide);
    engine::Debug::Log("Police Count " + std::to_string(gc->policeCarCount));
    // With three stars and two cars counted, this pass may add one; with three counted it adds
    // none.
    if (gc->policeCarCount >= activeStar || policeCars.empty() || !policeCars[0])
        return;
    for (engine::Collider* point : points) {
        engine::Transform* t = point->transform();
        // Points within 50 metres are skipped so that a car does not appear right beside the
        // player.
        if (engine::Vector3::Distance(t->position(), at) <= kSpawnFarther)
            continue;
        engine::GameObject* car = engine::Object::Instantiate(policeCars[0], t->position(), t->rotation());
        activePoliceCars.emplace_back(car);
        ++gc->policeCarCount;
        // At most one car per pass, at the first point far enough away, so a chase builds up
        // gradually.
        return;
    }
}

bool A_MPoliceController::EscapePass() {
    // Counts passes rather than measured time: each adds 5, including the early one before wait5s
    // is set.
    tTime += static_cast<int>(kPassSeconds);
    MGameController* gc = Controller();
    if (!gc || !gc->player || !activePoint)
        return false;
    const float distance =
        engine::Vector3::Distance(gc->player->position(), activePoint->transform()->position());
    // Tested before the centre can move; moving it first would put the player at distance 0 and he
    // could not escape on that pass.
    if (distance > EscapeRadius()) {
        engine::Debug::Log("Escaped From Police");
        StopAllCoroutines();
        gameObject()->SetActive(false);
        return true;
    }
    // At the default 60 the count must exceed the limit, so the centre moves when it reaches 65,
    // on the thirteenth pass.
    if (static_cast<float>(tTime) > escapeTime) {
        PlaceCentre();
        tTime = 0;
    }
    return false;
}

void A_MPoliceController::OnDisable() {
    if (MGameController* gc = Controller()) {
        gc->normalPeopleKilled = 0;
        // The bar drains once nobody chases him.
        gc->Busting(false);
    }
    for (auto& star : stars) {
        if (star)
            star->SetColor(engine::Color::white());
    }
    if (policeEscapeArea)
        policeEscapeArea->SetActive(false);
    // Cars removed through RemoveFromList are no longer listed here, so the one the player took
    // survives.
    for (auto& car : activePoliceCars) {
        if (car)
            engine::Object::Destroy(car.Get());
    }
    activePoliceCars.clear();
}

// --- busting -------------------------------------------------------------------------------------

void A_MPoliceController::LateUpdate() {
    MGameController* gc = Controller();
    if (!gc)
        return;
    // Worked out once a frame over every hunting car, so the answer does not depend on which car
    // updates last; on foot or flying nobody busts him.
    bool busting = false;
    // When he is neither in a car nor on a bike, busting stays false and a running bust is called
    // off below.
    if (gc->isPlayerInCar || gc->isPlayerOnBike) {
        for (auto& car : activePoliceCars) {
            auto* police = car ? car->GetComponent<MPoliceCar>() : nullptr;
            if (police && police->isActiveAndEnabled() && police->BustsPlayer())
                busting = true;
        }
    }
    // Also called with false while the flag is still set, so the bust ends; frames with no bust
    // before or now skip the call.
    if (busting || gc->isBusting)
        gc->Busting(busting);
}

}  // namespace game
