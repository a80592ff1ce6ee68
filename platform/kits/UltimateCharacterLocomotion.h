#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/CharacterMotor.h"

namespace engine {
class Collider;
}

namespace kits {

class Ability;

/// The character-controller package's locomotion on the player character: walks the character
/// toward a destination at its walking speed (game time), and starts and stops the abilities
/// beside it. Each fixed step a CharacterMotor sweeps the character's capsule (its
/// CapsuleCollider's radius and height, standing on the feet) through the world: walls stop it and
/// it slides along them, it climbs steps up to `stepHeight` and slopes up to `slopeLimit`, and it
/// falls where there is no ground. It does not move while an ability blocks movement (seated in a
/// vehicle). Bodies that move into it meet its colliders as usual. Main thread only.
class UltimateCharacterLocomotion : public engine::MonoBehaviour {
public:
    UltimateCharacterLocomotion();

    /// Walking speed in metres per second.
    float walkSpeed = 2.0f;
    /// Highest step climbed (m) and steepest slope walked (degrees).
    float stepHeight = 0.35f;
    float slopeLimit = 45.0f;
    /// Layers the character collides with.
    int collisionLayers = ~(1 << 2);
    /// The look source (the package's camera controller following this character); may be empty.
    engine::Ref<engine::MonoBehaviour> lookSource;

    void Awake() override;
    void FixedUpdate() override;

    // --- walking -------------------------------------------------------------------------------

    /// Walks to (x, z) of `point`, staying on the ground; refused (false) while an ability that
    /// blocks movement runs or the character is dead (a walk under way ends when he dies).
    bool SetDestination(const engine::Vector3& point);
    /// Stops walking and forgets any fall under way (call after moving the character by code).
    void Stop();
    [[nodiscard]] bool hasDestination() const { return hasDestination_; }
    [[nodiscard]] engine::Vector3 destination() const { return destination_; }
    /// The character moved in the last update (also the animator's bool "Moving").
    [[nodiscard]] bool isMoving() const { return moving_; }
    /// Seconds of walking in which something kept the character from getting any closer to its
    /// destination (0 while it makes way, or has no destination).
    [[nodiscard]] float stuckTime() const { return stuckTime_; }
    /// The character's Health (on its object) says it is dead; it walks nowhere and starts no
    /// ability (boards nothing) until revived.
    [[nodiscard]] bool isDead() const;
    /// Feet on walkable ground (not falling).
    [[nodiscard]] bool isGrounded() const { return motor_.grounded(); }
    /// Puts the feet on the ground within a step under or over `position` (or at `position` when
    /// there is none; the character then falls).
    void PlaceOnGround(const engine::Vector3& position);

    // --- abilities -----------------------------------------------------------------------------

    /// Starts `ability` when it is enabled, not running, the character alive and its
    /// CanStartAbility allows it.
    bool TryStartAbility(Ability* ability);
    /// Asks `ability` to stop; true when it stopped now (it may finish on its own later).
    bool TryStopAbility(Ability* ability, bool force = false);
    /// Asks every active ability to stop, not forced.
    void stopallabilities();
    /// Asks every active ability to stop; with `force` each stops now, even one that would
    /// finish on its own later (a seated driver is put out of his vehicle at once).
    void StopAllAbilities(bool force);
    /// Some active ability keeps the locomotion from walking the character.
    [[nodiscard]] bool MovementBlocked() const;

    // --- colliders -----------------------------------------------------------------------------

    /// The character's own colliders (on its object and its children).
    [[nodiscard]] std::vector<engine::Collider*> colliders() const;
    /// Colliders the character does not stand on or collide with (a vehicle it sits in).
    void AddIgnoredColliders(const std::vector<engine::Ref<engine::Collider>>& colliders);
    void RemoveIgnoredColliders(const std::vector<engine::Ref<engine::Collider>>& colliders);
    [[nodiscard]] const std::vector<engine::Ref<engine::Collider>>& ignoredColliders() const {
        return ignoredColliders_;
    }

private:
    [[nodiscard]] bool IgnoresCollider(const engine::Collider* collider) const;
    void Configure();
    void ShowMoving();

    CharacterMotor motor_;
    engine::Vector3 destination_{};
    bool hasDestination_ = false;
    bool moving_ = false;
    float stuckTime_ = 0.0f;
    std::vector<engine::Ref<engine::Collider>> ignoredColliders_;
};

}  // namespace kits
