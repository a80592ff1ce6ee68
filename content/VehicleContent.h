#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/Vector3.h"

namespace game {
class MGameController;
}

namespace content {

/// The three kinds of car the game's templates make (see VKTDriveSource).
enum class CarKind { Traffic, Police, Player };

/// Editor values of one car template.
struct CarOptions {
    CarKind kind = CarKind::Player;
    /// A car delivered for a rewarded video: keeps its physics, no seated driver model.
    bool rvCar = false;
    /// The boost (nitro) option of the car controller.
    bool boost = false;
    int animatorId = 0;
};

/// Makes `root` a drivable car: a 1000 kg body with its box collider, four wheels (front steer,
/// rear drive), the seat, the occupant's seat, the driver model's seat, a start-location marker on
/// the driver's side, a door animator, health, camera values, the car controller (switched off
/// until the player sits in the car, except on a police car, which its car AI drives) and the drive
/// source. A traffic car's wheels are off and its traffic-only part is the child "TrafficCarObject";
/// a player car has an idle trigger "IdleCollider" and the marker "Arrow". Cars that come from a
/// pool get their pooler.
void BuildCar(engine::GameObject& root, const CarOptions& options);

/// Makes an existing traffic vehicle of the traffic templates (body, sensor, hull, "trafficCarObject",
/// "trafficDriverLocation", traffic wheels) drivable: physics wheels under its traffic wheels (off
/// in traffic), the door animator, the car controller (off), camera values, the seat markers, the
/// start-location marker on the driver's side and the drive source as a traffic car.
void AddTrafficCarDriveParts(engine::GameObject& root, const engine::Vector3& bodySize);

/// A standing vehicle's footprint cut out of the walkable surface: a carve-only-stationary obstacle of
/// the body's width and length, from below the wheels to above the roof (metres, the root's space).
void AddParkedCarve(engine::GameObject& root, const engine::Vector3& bodySize, float centreY);

/// Registers the cars' sounds.
void RegisterVehicleContent();

/// The open world's boarding pieces: the action button's virtual button and badge, the on-foot
/// camera controller, the occupant templates the car drive source seats when its pool is empty, and
/// a player car parked beside the spawn point ("PlayerCar").
void BuildOpenWorldVehicles(game::MGameController& gc, engine::GameObject* world);

/// Gives a character root the character-controller package: a capsule on a kinematic body, the
/// locomotion, the drive ability, the event bus, the animator, the respawner, and health with its
/// attributes when the root has none yet.
void AddCharacterController(engine::GameObject& root);

/// Gives the seated car-driver model root its driver component and animator.
void AddCarDriverModel(engine::GameObject& root);

}  // namespace content
