#pragma once
#include "platform/engine/Fwd.h"

namespace engine {
class GameObject;
}
namespace game {
class MGameController;
class TrafficInitializer;
}  // namespace game

namespace content {

/// Templates of the traffic vehicles and their occupants.
struct TrafficTemplateNames {
    static constexpr const char* kSedan = "TrafficCar_Sedan";
    static constexpr const char* kHatchback = "TrafficCar_Hatchback";
    static constexpr const char* kVan = "TrafficCar_Van";
    static constexpr const char* kBike = "TrafficBike";
    static constexpr const char* kDriverMale = "TrafficDriverMale";
    static constexpr const char* kDriverFemale = "TrafficDriverFemale";
    static constexpr const char* kBikeRider = "BikeTrafficDriver";
};

/// Registers the traffic vehicle and occupant templates.
void RegisterTrafficTemplates();

/// A seated car occupant (inactive until a car takes him): MTrafficDriver off, body colliders,
/// capsule and navigation agent off.
void BuildTrafficDriver(engine::GameObject& root, bool male);
/// A seated bike rider, as the car occupant.
void BuildBikeTrafficDriver(engine::GameObject& root);

/// The city's traffic: the ground and its walkable surface, the road loop and the traffic spawner's
/// pool under the traffic root, the pavements and pedestrians under the pedestrian root (both roots
/// switched on by the staging), and real occupants in the controller's occupant pools.
void BuildOpenWorldTraffic(game::MGameController& gc, engine::GameObject* world,
                           game::TrafficInitializer& staging);

}  // namespace content
