#pragma once

namespace content {

/// The game's layers. 10, 11 and 16 have a fixed meaning in code; the culled detail layers
/// (20, 21, 26-29) get short camera cull distances.
struct Layers {
    /// Casts skip it unless asked: rockets in flight.
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kPlayer = 8;
    static constexpr int kPedestrian = 9;
    static constexpr int kTrafficVehicle = 10;
    static constexpr int kPlayerVehicle = 11;
    static constexpr int kEnemy = 12;
    /// A pedestrian who fell: it lies on the ground and is out of everyone's way.
    static constexpr int kFallen = 13;
    static constexpr int kHuntingPolice = 16;
    /// Meets only the vehicle the player drives: the garage's trigger.
    static constexpr int kGarage = 19;
    static constexpr int kSmallProps = 20;
    static constexpr int kProps = 21;
    static constexpr int kBuildingHouses = 26;
    static constexpr int kRoad = 27;
    static constexpr int kDetails = 28;
    static constexpr int kFoliage = 29;
};

/// Names the layers above and sets which of them collide.
void RegisterLayers();

}  // namespace content
