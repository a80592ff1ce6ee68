#pragma once
#include "platform/engine/Fwd.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits {

/// The drive ability's contract with a vehicle: a component on the vehicle (or above the
/// collider the character detects) implements it. The ability calls GoingForVehicle when the
/// character first comes into range, then EnterVehicle, EnteredVehicle, ExitVehicle and
/// ExitedVehicle in that order, each with the character's object. GoingForVehicle is the game's
/// addition to the package's interface.
class IDriveSource {
public:
    virtual ~IDriveSource() = default;

    /// The vehicle object and the transform the character is parented to while it drives.
    [[nodiscard]] virtual engine::GameObject* vehicleObject() = 0;
    [[nodiscard]] virtual engine::Transform* vehicleTransform() = 0;
    /// Where the character sits; may be null.
    [[nodiscard]] virtual engine::Transform* DriverLocation() = 0;
    /// The vehicle's animation-set number, added to the drive state for the character's animator.
    [[nodiscard]] virtual int AnimatorID() = 0;
    /// A delay the package declares; nothing reads it.
    [[nodiscard]] virtual float EnteringDelay() = 0;
    virtual void EnterVehicle(engine::GameObject* character) = 0;
    virtual void EnteredVehicle(engine::GameObject* character) = 0;
    virtual void ExitVehicle(engine::GameObject* character) = 0;
    virtual void ExitedVehicle(engine::GameObject* character) = 0;
    virtual void GoingForVehicle(engine::GameObject* character) = 0;
    /// The character went out of range of this vehicle after GoingForVehicle without the ability
    /// starting: undo what going for it did. Does nothing unless a source needs it.
    virtual void WalkedAwayFromVehicle(engine::GameObject* character) { (void)character; }
};

}  // namespace kits
