#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace engine {
class Collider;
}

namespace kits {

class Ability;

/// The character-controller package's locomotion on the player character: walks the character
/// over the ground toward a destination at its walking speed (game time), and starts and stops
/// the abilities beside it. The character has no collision response of its own: it follows the
/// ground under it (a ray cast down) and passes through obstacles. Main thread only.
class UltimateCharacterLocomotion : public engine::MonoBehaviour {
public:
    UltimateCharacterLocomotion();

    /// Walking speed in metres per second.
    float walkSpeed = 2.0f;
    /// How far above the feet the ground ray starts, and how far below the feet it reaches (m).
    float groundProbeHeight = 1.5f;
    float groundProbeDepth = 3.0f;
    /// The look source (the package's camera controller following this character); may be empty.
    engine::Ref<engine::MonoBehaviour> lookSource;

    void Update() override;

    // --- walking -------------------------------------------------------------------------------

    /// Walks to (x, z) of `point`, staying on the ground; refused (false) while an ability that
    /// blocks movement runs.
    bool SetDestination(const engine::Vector3& point);
    /// Stops walking.
    void Stop() { hasDestination_ = false; }
    [[nodiscard]] bool hasDestination() const { return hasDestination_; }
    [[nodiscard]] engine::Vector3 destination() const { return destination_; }
    /// The character moved in the last update.
    [[nodiscard]] bool isMoving() const { return moving_; }
    /// Puts the feet on the ground under `position` (or at `position` when no ground is found).
    void PlaceOnGround(const engine::Vector3& position);

    // --- abilities -----------------------------------------------------------------------------

    /// Starts `ability` when it is enabled, not running and its CanStartAbility allows it.
    bool TryStartAbility(Ability* ability);
    /// Asks `ability` to stop; true when it stopped now (it may finish on its own later).
    bool TryStopAbility(Ability* ability, bool force = false);
    /// Asks every active ability to stop, not forced.
    void stopallabilities();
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
    bool FindGround(const engine::Vector3& position, float& groundY) const;

    engine::Vector3 destination_{};
    bool hasDestination_ = false;
    bool moving_ = false;
    std::vector<engine::Ref<engine::Collider>> ignoredColliders_;
};

}  // namespace kits
