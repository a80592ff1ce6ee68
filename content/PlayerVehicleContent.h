#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// Layers of the spawn points of the three vehicle spawners.
struct SpawnPointLayers {
    static constexpr int kCars = 22;
    static constexpr int kFlyers = 23;
    static constexpr int kJetPacks = 24;
};

/// The kinds of player vehicle the pools hold besides cars.
enum class FlyerKind { JetPack, Balloon, Helicopter };

/// Makes `root` a parked motorbike: a 200 kg body on two physics wheels (front steers, back drives),
/// the motorbike kit's controller (off until ridden), the rider's IK points, engine sounds and the
/// motorbike drive source, with its pooler.
void BuildBike(engine::GameObject& root);
/// Makes `root` a tank (`tank`) or a battle car: a car-physics vehicle with the tank drive source;
/// a tank gets its turret, barrel, road wheels and tracks, a battle car its ramming trigger.
void BuildTank(engine::GameObject& root, bool tank, game::MGameController& gc);
/// Makes `root` a flyer of `kind` on the drone-flight controller with the flyer drive source.
void BuildFlyer(engine::GameObject& root, FlyerKind kind);
/// Makes a traffic motorbike of the traffic templates (body, sensor, "trafficCarObject", the seat
/// "trafficDriverLocation" with its "AbilityStartLocation") rideable: a hull collider and two physics
/// wheels (off in traffic), the motorbike kit's controller (off) and the motorbike drive source as a
/// traffic bike, whose rider sits on it.
void AddTrafficBikeDriveParts(engine::GameObject& root, const engine::Vector3& bodySize);
/// What a traffic car leaves when it dies: the wreck template.
void AddWreckOnDeath(engine::GameObject& trafficCar);

/// Registers the rider templates ("<character>DriverN", "<character>JetDriver"), the wreck, the
/// vehicle sounds and the balloon's shaders.
void RegisterPlayerVehicleContent();

/// Fills the player-car, flyer and jetpack pools, lays the spawn points around the streets near the
/// spawn, places the three spawners, the tank HUD, the flying stick and climb slider.
void BuildOpenWorldPlayerVehicles(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
