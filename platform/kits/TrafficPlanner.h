#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/kits/LoopPath.h"

namespace kits {

/// Distances (metres, on the ground) that shape the traffic around the spawner.
struct TrafficSettings {
    float spawnRadius = 110.0f;      ///< vehicles are placed at most this far from the spawner
    float minSpawnDistance = 30.0f;  ///< ... and at least this far, out of the player's way
    float despawnRadius = 150.0f;    ///< a vehicle farther than this is placed again nearer
    float vehicleGap = 14.0f;        ///< a vehicle is never placed nearer than this to another
    float brakeDistance = 16.0f;     ///< a vehicle brakes for something this far ahead along its lane
    float laneHalfWidth = 1.75f;     ///< ... lying within this distance of the lane
};

/// One slot of the spawner's car list and its transform, as plain data.
struct TrafficSlotState {
    bool filled = false;  ///< the car list holds the vehicle's AI (empty while the player has it)
    bool active = false;  ///< the vehicle is out in the city (not parked)
    engine::Vector3 position;
    int lane = -1;               ///< the lane the vehicle follows, -1 when it follows none
    float distanceAlong = 0.0f;  ///< metres along that lane
};

/// Everything a pass looks at: copied from the engine objects on the main thread.
struct TrafficPassInput {
    int pass = 0;
    engine::Vector3 centre;  ///< the spawner's position (the game keeps it on the player)
    TrafficSettings settings;
    std::vector<TrafficSlotState> slots;
    std::vector<std::shared_ptr<const LoopPath>> lanes;  ///< never changed once shared
    std::vector<char> laneOpen;                          ///< per lane: traffic may be placed on it
};

/// Put the vehicle of `slot` on `lane`, `distanceAlong` metres from the lane's first point.
struct TrafficPlacement {
    int slot = 0;
    bool wasActive = false;  ///< out in the city when planned (recycled) or parked (placed)
    int lane = 0;
    float distanceAlong = 0.0f;
};

/// What a pass decided; applied on the main thread to the slots that still hold their vehicle.
struct TrafficPassResult {
    int pass = 0;
    std::vector<TrafficPlacement> placements;
    std::vector<char> blocked;  ///< per slot: something is close ahead
};

/// The traffic spawner's pass, a pure function of plain data: safe to run on any thread, and the
/// same input always gives the same result. Parked vehicles and vehicles beyond the despawn radius
/// get lane spots within the spawn ring, spaced from every other vehicle; vehicles in traffic are
/// told whether to brake. Empty slots are never planned for, but their vehicles (the one the player
/// drives) still count as obstacles.
class TrafficPlanner {
public:
    [[nodiscard]] static TrafficPassResult Plan(const TrafficPassInput& input);
};

}  // namespace kits
