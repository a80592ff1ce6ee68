/*
 * Keeps a pool of vehicles in traffic by running timed passes. Start builds the lane paths and the
 * pool, then Update counts game time and starts each pass. A pass first applies the plan made from
 * the previous pass's table, then takes a new table and hands it to the planner. A plan is
 * therefore one pass old when it is applied, and each placement is checked against the slot's
 * present state first.
 */
#include "platform/kits/TrafficSpawner.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficLane.h"
#include "platform/kits/TrafficWorker.h"

namespace kits {

using engine::GameObject;
using engine::Vector3;

// Defined here because the header only forward-declares TrafficWorker, and the unique_ptr needs
// the complete type to destroy it.
TrafficSpawner::TrafficSpawner() = default;
TrafficSpawner::~TrafficSpawner() = default;

TrafficAI* TrafficSpawner::GetCar(int slot) const {
    engine::AssertMainThread("TrafficSpawner::GetCar");
    return slot >= 0 && slot < carCount() ? cars_[slot].Get() : nullptr;
}

bool TrafficSpawner::SetCar(int slot, TrafficAI* car) {
    engine::AssertMainThread("TrafficSpawner::SetCar");
    if (slot < 0 || slot >= carCount()) {
        engine::Debug::LogError("TrafficSpawner: no slot " + std::to_string(slot) + " in the car list of " +
                                std::to_string(carCount()));
        return false;
    }
    cars_[slot] = car;
    return true;
}

engine::Transform* TrafficSpawner::GetCarTransform(int slot) const {
    engine::AssertMainThread("TrafficSpawner::GetCarTransform");
    return slot >= 0 && slot < static_cast<int>(transforms_.size()) ? transforms_[slot].Get() : nullptr;
}

int TrafficSpawner::workerPasses() const {
    return worker_ ? worker_->plannedPasses() : 0;
}

void TrafficSpawner::Start() {
    // A null lane still gets an entry, so lane indices match between `lanes`, `lanePaths_` and the
    // plans. Paths are built once: moving a lane's children later does not change them.
    for (const auto& lane : lanes)
        lanePaths_.push_back(lane ? std::make_shared<const LoopPath>(lane->Path()) : nullptr);
    BuildPool();
    sincePass_ = passInterval;  // first pass on the first frame
}

void TrafficSpawner::BuildPool() {
    if (vehiclePrefabs.empty())
        return;
    for (int i = 0; i < poolSize; ++i) {
        const engine::Prefab& prefab = vehiclePrefabs[static_cast<std::size_t>(i) % vehiclePrefabs.size()];
        GameObject* vehicle = engine::Object::Instantiate(prefab, kParkPosition,
                                                          engine::Quaternion::identity(), vehicleRoot.Get());
        if (!vehicle)
            continue;
        vehicle->SetActive(false);
        auto* car = vehicle->GetComponent<TrafficAI>();
        if (!car) {
            engine::Debug::LogError("TrafficSpawner: the template '" + prefab.name() + "' has no TrafficAI");
            engine::Object::Destroy(vehicle);
            continue;
        }
        // Only vehicles that get this far take a slot, so slots have no gaps but the list can end
        // up shorter than `poolSize`.
        Register(car);
    }
}

void TrafficSpawner::Register(TrafficAI* car) {
    const int slot = nextSlot_;
    cars_.emplace_back(car);
    transforms_.emplace_back(car->transform());
    // Both lists and the counter are updated before the callback, so it can already look the
    // vehicle up by its slot.
    ++nextSlot_;
    if (onVehicleRegistered)
        onVehicleRegistered(*car->gameObject(), slot);
}

void TrafficSpawner::Update() {
    sincePass_ += engine::Time::deltaTime();
    if (sincePass_ < passInterval)
        return;
    // Keeps the remainder so passes hold their rhythm, but runs one pass however long the frame
    // was: with an interval of 0.5, a total of 1.2 gives one pass and leaves 0.2. An interval of
    // zero or less runs a pass every frame and must not reach fmod.
    sincePass_ = passInterval > 0.0f ? std::fmod(sincePass_, passInterval) : 0.0f;
    RunPass();
}

void TrafficSpawner::RunPass() {
    // The existing worker decides where the plan comes from, not `runOnWorkerThread`: after a
    // switch to the main thread, the worker's last plan is still collected here before the worker
    // is dropped below.
    std::optional<TrafficPassResult> plan =
        worker_ ? worker_->Collect() : std::exchange(pendingPlan_, std::nullopt);
    if (plan)
        Apply(*plan);
    ++passes_;
    // Taken after Apply, so the new table already shows the vehicles where this pass put them.
    TrafficPassInput table = Snapshot();
    if (runOnWorkerThread) {
        if (!worker_)
            worker_ = std::make_unique<TrafficWorker>();
        worker_->Publish(std::move(table));
    } else {
        worker_.reset();
        pendingPlan_ = TrafficPlanner::Plan(table);
    }
}

TrafficPassInput TrafficSpawner::Snapshot() const {
    TrafficPassInput in;
    in.pass = passes_;
    in.centre = transform()->position();
    in.settings = settings;
    in.lanes = lanePaths_;
    for (std::size_t l = 0; l < lanes.size(); ++l)
        in.laneOpen.push_back(lanes[l] && lanes[l]->isOpen() && lanePaths_[l] ? 1 : 0);
    in.slots.resize(cars_.size());
    for (std::size_t k = 0; k < cars_.size(); ++k) {
        TrafficSlotState& s = in.slots[k];
        const TrafficAI* car = cars_[k].Get();
        s.filled = car != nullptr;
        if (car && car->hasRoute()) {
            s.lane = car->lane();
            s.distanceAlong = car->distanceAlong();
        }
        // Read even when the slot holds no AI, so a vehicle taken out of the list still takes up
        // room in the planner's table.
        if (engine::Transform* t = transforms_[k].Get()) {
            s.active = t->gameObject()->activeSelf();
            s.position = t->position();
        }
    }
    return in;
}

void TrafficSpawner::Apply(const TrafficPassResult& plan) {
    for (const TrafficPlacement& p : plan.placements) {
        TrafficAI* car = GetCar(p.slot);
        if (!car || p.lane < 0 || p.lane >= static_cast<int>(lanePaths_.size()))
            continue;
        GameObject* vehicle = car->gameObject();
        // The slot may have been emptied and filled again since the table was taken.
        if (vehicle->activeSelf() != p.wasActive)
            continue;
        // The route comes first because it moves the vehicle onto the lane; activated earlier, a
        // parked one would come alive at the park position.
        car->SetRoute(p.lane, lanePaths_[p.lane], p.distanceAlong);
        if (!vehicle->activeSelf())
            vehicle->SetActive(true);
    }
    for (std::size_t k = 0; k < plan.blocked.size() && k < cars_.size(); ++k) {
        if (TrafficAI* car = cars_[k].Get())
            car->SetBlocked(plan.blocked[k] != 0);
    }
}

// Drops the plan in progress, so the first pass after enabling again has nothing old to apply and
// only plans.
void TrafficSpawner::OnDisable() {
    worker_.reset();
    pendingPlan_.reset();
}

}  // namespace kits
