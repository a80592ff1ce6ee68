#pragma once

#include <functional>

#include "platform/engine/Vector3.h"

namespace engine {
class Collider;
}

namespace kits {

/// The character package's kinematic motor: moves an upright capsule through the physics world
/// one fixed step at a time, the way character controllers do. The capsule is swept against the
/// world (a column of sphere casts through the broadphase): it slides along walls, climbs steps up
/// to `stepHeight`, walks slopes up to `slopeLimit` and treats steeper ones as walls, follows the
/// ground down steps, and falls under gravity when there is no ground. It gives dynamic bodies no
/// more than a small push and never rides over them. Plain object; main thread only (it queries
/// the physics world).
class CharacterMotor {
public:
    struct Shape {
        float radius = 0.35f;
        /// Full height, caps included (metres); the capsule stands on the feet.
        float height = 1.8f;
    };

    struct Settings {
        /// Highest step (kerb, stair) climbed without a jump (metres).
        float stepHeight = 0.35f;
        /// Steepest walkable slope (degrees).
        float slopeLimit = 45.0f;
        /// Gap kept between the capsule and what it touches (metres).
        float skinWidth = 0.05f;
        /// Force (N) given to a light dynamic body walked into, and the heaviest body pushed (kg).
        float pushForce = 60.0f;
        float maxPushMass = 150.0f;
        /// Layers the capsule collides with.
        int layerMask = ~(1 << 2);
    };

    /// What one Move did.
    struct Result {
        engine::Vector3 feet;
        bool grounded = false;
        /// Something stopped part of the horizontal move (a wall, a car, a too-steep slope).
        bool blocked = false;
        /// The collider that blocked it, when one did (valid until the end of the frame).
        engine::Collider* blocker = nullptr;
    };

    CharacterMotor() = default;
    CharacterMotor(Shape shape, Settings settings) : shape_(shape), settings_(settings) {}
    /// New shape and settings; the motion under way (a fall) goes on.
    void Configure(const Shape& shape, const Settings& settings) {
        shape_ = shape;
        settings_ = settings;
    }

    /// Colliders the capsule passes through (the character's own, a vehicle it sits in).
    std::function<bool(const engine::Collider*)> ignores;

    /// Moves the feet at `feet` by `horizontal` (y ignored) during `dt` seconds, with gravity.
    [[nodiscard]] Result Move(const engine::Vector3& feet, const engine::Vector3& horizontal, float dt);
    /// Forgets the fall speed and assumes ground underfoot (after a teleport).
    void Reset() {
        verticalSpeed_ = 0.0f;
        grounded_ = true;
        slide_ = {};
    }
    /// The ground height under `feet` within `above` metres over and `below` under them, if any.
    [[nodiscard]] bool GroundUnder(const engine::Vector3& feet, float above, float below,
                                   float& groundY) const;

    [[nodiscard]] bool grounded() const { return grounded_; }
    [[nodiscard]] float verticalSpeed() const { return verticalSpeed_; }
    [[nodiscard]] const Shape& shape() const { return shape_; }
    [[nodiscard]] const Settings& settings() const { return settings_; }

private:
    struct Hit {
        bool found = false;
        float distance = 0.0f;
        engine::Vector3 normal;
        engine::Vector3 point;
        engine::Collider* collider = nullptr;
    };
    /// Sweeps the capsule standing at `feet` along `direction` (unit) for `distance` metres.
    [[nodiscard]] Hit Sweep(const engine::Vector3& feet, const engine::Vector3& direction,
                            float distance) const;
    /// Horizontal directions the capsule may not move in because something already overlaps it.
    [[nodiscard]] engine::Vector3 ClearOfOverlaps(const engine::Vector3& feet, engine::Vector3 move) const;
    [[nodiscard]] bool Walkable(const engine::Vector3& normal) const;
    void Push(const Hit& hit, const engine::Vector3& direction) const;

    Shape shape_;
    Settings settings_;
    float verticalSpeed_ = 0.0f;
    bool grounded_ = true;
    engine::Vector3 slide_;
};

}  // namespace kits
