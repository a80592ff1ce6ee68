#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficPlanner.h"

namespace kits {

class TrafficAI;
class TrafficLane;
class TrafficWorker;

/// The traffic package's car spawner: keeps a fixed pool of traffic vehicles moving on the lanes
/// around its own transform, which the game keeps on the player.
///
/// It builds the pool when it starts: `poolSize` vehicles from `vehiclePrefabs` (in turn), parked
/// inactive at kParkPosition under `vehicleRoot`. The k-th vehicle built is registered in slot k of
/// the car list (its TrafficAI) and of the parallel transform list, the next-slot counter advances,
/// and `onVehicleRegistered` is told (vehicle, k).
///
/// Every `passInterval` seconds of game time a pass runs: the plan of the previous pass is applied
/// to the slots that still hold their vehicle, then the slot table (filled, active, position and
/// lane place of each slot; which lanes are open) is copied from the engine objects and planned on the
/// worker thread (or at once, with `runOnWorkerThread` off). Plans are applied only at pass points,
/// so the traffic is the same with or without the thread. An empty slot is left alone: its vehicle
/// is never moved or recycled. A filled slot whose vehicle is parked (inactive) is placed again.
///
/// Every call is main thread only; the worker thread reads nothing but its copy of the table.
class TrafficSpawner : public engine::MonoBehaviour {
public:
    /// Where pooled vehicles wait, inactive, until the spawner places them.
    static constexpr engine::Vector3 kParkPosition{50000.0f, 50000.0f, 50000.0f};

    TrafficSpawner();
    ~TrafficSpawner() override;

    // --- editor data ------------------------------------------------------------------------------
    std::vector<engine::Prefab> vehiclePrefabs;
    int poolSize = 12;
    /// Parent of the pooled vehicles (the scene root when empty). Not the spawner: it moves.
    engine::Ref<engine::Transform> vehicleRoot;
    std::vector<engine::Ref<TrafficLane>> lanes;
    TrafficSettings settings;
    /// Seconds of game time between two passes.
    float passInterval = 0.5f;
    /// Plan the passes on the worker thread (true) or on the main thread at the pass point.
    bool runOnWorkerThread = true;
    /// Told of every vehicle registered: (vehicle, slot).
    std::function<void(engine::GameObject& vehicle, int slot)> onVehicleRegistered;

    // --- the car list -----------------------------------------------------------------------------
    /// Slots in the car list (and the transform list).
    [[nodiscard]] int carCount() const { return static_cast<int>(cars_.size()); }
    /// The AI held in `slot`; null when the slot is empty or out of range.
    [[nodiscard]] TrafficAI* GetCar(int slot) const;
    /// Fills `slot` with `car` or empties it (null). False, with a logged error, for a slot out of
    /// range; the transform list is not changed.
    bool SetCar(int slot, TrafficAI* car);
    /// The transform registered in `slot`; null when out of range or destroyed.
    [[nodiscard]] engine::Transform* GetCarTransform(int slot) const;
    /// The slot the next registered vehicle gets.
    [[nodiscard]] int nextSlot() const { return nextSlot_; }
    /// Passes run so far.
    [[nodiscard]] int passCount() const { return passes_; }
    /// Passes the current worker thread has planned (0 without one).
    [[nodiscard]] int workerPasses() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void BuildPool();
    void Register(TrafficAI* car);
    void RunPass();
    [[nodiscard]] TrafficPassInput Snapshot() const;
    void Apply(const TrafficPassResult& plan);

    std::vector<engine::Ref<TrafficAI>> cars_;
    std::vector<engine::Ref<engine::Transform>> transforms_;
    int nextSlot_ = 0;
    std::vector<std::shared_ptr<const LoopPath>> lanePaths_;
    float sincePass_ = 0.0f;
    int passes_ = 0;
    std::unique_ptr<TrafficWorker> worker_;
    std::optional<TrafficPassResult> pendingPlan_;  // planned on the main thread
};

}  // namespace kits
