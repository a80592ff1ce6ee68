#pragma once

#include <array>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/BikeAnimation.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace kits {

/// One wheel of a motorbike: its physics wheel and the visible wheel posed from it (may be empty).
struct BikeWheel {
    engine::Ref<engine::WheelCollider> collider;
    engine::Ref<engine::Transform> model;
};

/// The motorbike kit's controller, on a bike with a Rigidbody and two physics wheels: `wheels[0]`
/// the front (steers), `wheels[1]` the back (drives). Each physics step, while enabled and
/// `activeControl` is set, it reads the touch input: "Vertical" above 0 opens the throttle, below 0
/// brakes and then reverses slowly; "Horizontal" steers (less at speed); "Jump" holds both brakes.
/// With `hasNitro`, the HUD's boost (VKT_InputManager boost) multiplies the drive. Without control
/// it holds its brakes. The engine sounds (idle, low, high) follow the speed while they are enabled,
/// and a collision that begins plays `lowCrashSound`.
///
/// The game changes what enabling, disabling and collisions do through the three hooks, installed
/// on each bike by its drive source. Main thread only.
class BikeControl : public engine::MonoBehaviour {
public:
    BikeControl();
    /// A copy (Instantiate) takes the settings, not the hooks.
    BikeControl(const BikeControl& other);

    // --- editor data ---------------------------------------------------------------------------
    std::array<BikeWheel, 2> wheels;
    /// The back wheel model and the front wheel's mount, lowered to height 0 when switched off.
    engine::Ref<engine::Transform> backWheel;
    engine::Ref<engine::Transform> frontWheelMount;
    float maxEngineTorque = 400.0f;
    float maxBrakeTorque = 600.0f;
    float maxSteerAngle = 30.0f;
    /// Top speed in km/h; no drive above it.
    float maxSpeed = 140.0f;
    float reverseTorque = 0.3f;
    bool hasNitro = false;
    float nitroMultiplier = 1.6f;
    /// Rider targets on the bike, handed to the rider model's BikeAnimation.
    engine::Ref<engine::Transform> leftHandIKPoint;
    engine::Ref<engine::Transform> rightHandIKPoint;
    engine::Ref<engine::Transform> leftFootIKPoint;
    engine::Ref<engine::Transform> rightFootIKPoint;
    engine::Ref<engine::Transform> eventPoint;
    engine::Ref<engine::AudioSource> crashSound;
    engine::Ref<engine::AudioSource> lowCrashSound;
    engine::Ref<engine::AudioSource> engineIdle;
    engine::Ref<engine::AudioSource> engineLow;
    engine::Ref<engine::AudioSource> engineHigh;
    /// The two gear-shift particle objects.
    std::array<engine::Ref<engine::GameObject>, 2> shiftParticles;

    // --- state -----------------------------------------------------------------------------------
    /// The rider model shown on the bike (set by whoever creates it).
    engine::Ref<engine::GameObject> player;
    /// Its animation component, whose IK points get the bike's.
    engine::Ref<BikeAnimation> bikeAnimation;
    /// The bike answers input.
    bool activeControl = false;
    /// The game's drive source on this bike (a component of the game; the kit only keeps it).
    engine::Ref<engine::Component> wlnDriveSource;
    float throttle = 0.0f;
    float steer = 0.0f;
    bool brake = false;
    bool shift = false;

    // --- the game's hooks ------------------------------------------------------------------------
    std::function<void(BikeControl&)> onEnabled;
    std::function<void(BikeControl&)> onDisabled;
    std::function<void(BikeControl&, const engine::Collision&)> onCollisionBegan;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Hides the rider model, clears activeControl, zeroes throttle and steering and releases the
    /// shift and brake inputs.
    void KillEngine();
    /// Speed of the body in km/h (0 without a body).
    [[nodiscard]] float speed() const;
    /// Speed along the bike's nose in m/s (negative backwards).
    [[nodiscard]] float forwardSpeed() const;
    [[nodiscard]] engine::Rigidbody* rigid() const { return GetComponent<engine::Rigidbody>(); }
    /// Hands the bike's IK points, event point and crash sound to `animation`.
    void GiveIKPoints(BikeAnimation& animation) const;

private:
    void Apply(float motor, float brakeTorque, float steerAngle);
};

}  // namespace kits
