/*
 * Moves a pooled vehicle between the traffic package and the player. Registration records the
 * vehicle's slot; TakeOutOfTraffic empties that slot and silences the package's components, and
 * ReturnToTraffic fills it again and parks the vehicle. Both rely on the slot still being the one
 * recorded at registration.
 */
#include "missions_npc/A_CarIndex.h"

#include <string>

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/TrafficSpawner.h"

namespace game {

namespace {

kits::TrafficSpawner* Spawner() {
    MGameController* gc = MGameController::Instance.Get();
    return gc ? gc->trafficSpawner.Get() : nullptr;
}

}  // namespace

void A_CarIndex::OnVehicleRegistered(engine::GameObject& vehicle, int slot) {
    auto* index = vehicle.GetComponent<A_CarIndex>();
    // A vehicle registered again keeps its component and only gets the new slot number.
    if (!index)
        index = vehicle.AddComponent<A_CarIndex>();
    index->myIndex = slot;
}

bool A_CarIndex::CanHandOver() const {
    const kits::TrafficSpawner* spawner = Spawner();
    const std::string what = "A_CarIndex: '" + gameObject()->name() + "' ";
    if (!spawner) {
        engine::Debug::LogError(what + "has no traffic spawner to hand over to");
        return false;
    }
    if (!GetComponent<kits::TrafficAI>()) {
        engine::Debug::LogError(what + "has no traffic AI");
        return false;
    }
    // Slots run from 0 to carCount() - 1; with 20 cars, 19 passes and 20 is refused.
    if (myIndex < 0 || myIndex >= spawner->carCount()) {
        engine::Debug::LogError(what + "has slot " + std::to_string(myIndex) + " outside the car list");
        return false;
    }
    return true;
}

bool A_CarIndex::TakeOutOfTraffic(bool stopAI) {
    // Everything is checked before the first change, so a refusal never leaves a vehicle half
    // handed over. It also guarantees that the AI fetched below exists.
    if (!CanHandOver())
        return false;
    auto* ai = GetComponent<kits::TrafficAI>();
    ai->ResetRoute();
    Spawner()->SetCar(myIndex, nullptr);
    if (auto* car = GetComponent<kits::TrafficCar>())
        car->SetEnabled(false);
    ai->SetEnabled(false);
    if (stopAI)
        ai->Stop();
    return true;
}

bool A_CarIndex::ReturnToTraffic() {
    if (!CanHandOver())
        return false;
    auto* ai = GetComponent<kits::TrafficAI>();
    if (auto* car = GetComponent<kits::TrafficCar>())
        car->SetEnabled(true);
    ai->SetEnabled(true);
    // The slot takes the AI component, the same entry that TakeOutOfTraffic replaced with null.
    Spawner()->SetCar(myIndex, ai);
    transform()->SetPosition(kParkPosition);
    gameObject()->SetActive(false);
    return true;
}

}  // namespace game
