#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/VKT_WheelCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

/// The car-physics package's car controller, on a car with a Rigidbody and VKT_WheelCollider
/// wheels. Each physics step it turns the inputs into wheel torques and steer angles: the
/// player's inputs from VKT_InputManager, or, with `externalController` set, the inputs another
/// component wrote (the car AI). Nothing drives while `canControl` is off or the engine is not
/// running; without control the car holds its parking brake, and so it does while the controller
/// is disabled. Throttle below 0 brakes while the car rolls forward and then reverses.
///
/// Sounds: the controller makes its sound sources under the child "All Audio Sources"
/// (`allAudioSource`, created when missing) when it wakes and switches that child off, so a car
/// nobody drives is silent; engine, gear and reversing sounds play only while it is active.
/// StartEngine switches it on, KillEngine off.
///
/// Fuel: with `useFuelConsumption` the running engine burns `fuelConsumption` a second of game time
/// at full throttle (in either direction; in proportion below it, nothing while idling). When the
/// tank runs dry the engine dies (the car rolls on, unpowered; control stays on), and an engine
/// does not start on an empty tank. Main thread only.
class VKT_CarControllerV3 : public engine::MonoBehaviour {
public:
    static constexpr const char* kAudioContainerName = "All Audio Sources";

    VKT_CarControllerV3();
    /// A copy (Instantiate) takes the settings, not the collision hook.
    VKT_CarControllerV3(const VKT_CarControllerV3& other);

    // --- wheels and tuning ---------------------------------------------------------------------
    std::vector<engine::Ref<VKT_WheelCollider>> allWheelColliders;
    /// Total driving torque, shared by the powered wheels (N·m).
    float maxEngineTorque = 2400.0f;
    /// Braking torque per braking wheel (N·m).
    float maxBrakeTorque = 3000.0f;
    float maxSteerAngle = 35.0f;
    /// Top speed in km/h; no driving torque above it.
    float maxspeed = 160.0f;
    /// Share of the driving torque available in reverse.
    float reverseTorque = 0.5f;
    /// The boost (nitro) option, and what it multiplies the driving torque by while held.
    bool useNOS = false;
    float nosMultiplier = 1.5f;
    /// Clips of the engine, gear-shift, reversing and crash sounds (editor data; may be empty).
    engine::AudioClip engineClip;
    engine::AudioClip gearShiftClip;
    engine::AudioClip reversingClip;
    engine::AudioClip crashClip;
    /// Collisions whose relative speed is below this (m/s) do no damage and make no sound.
    float crashThreshold = 3.0f;
    /// The fuel option (see the class comment); without it the tank is never read.
    bool useFuelConsumption = false;
    /// Fuel left and the tank's size, in litres.
    float fuelTank = 62.0f;
    float fuelTankCapacity = 62.0f;
    /// Litres a second at full throttle.
    float fuelConsumption = 1.0f;

    // --- state -----------------------------------------------------------------------------------
    bool canControl = true;
    bool externalController = false;
    bool engineRunning = false;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float boostInput = 0.0f;
    /// 1 while the engine gets fuel; KillEngine sets 0.
    float fuelInput = 1.0f;
    /// The sound container (the child "All Audio Sources").
    engine::Ref<engine::GameObject> allAudioSource;
    /// The one-second wait of the delayed engine start, created when the controller starts; before
    /// that the engine starts on the next frame.
    std::optional<float> wait1s;
    /// Damage the package keeps from hard collisions (sum of their relative speeds, m/s).
    float damage = 0.0f;
    int crashCount = 0;
    /// The game's handling of a collision that begins while the controller is enabled; runs before
    /// the package's own (damage, crash sound).
    std::function<void(VKT_CarControllerV3& car, const engine::Collision& collision)> onCollisionBegan;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Speed of the body in km/h (0 without a body).
    [[nodiscard]] float speed() const;
    /// Forward speed along the car's nose in m/s (negative when rolling backwards).
    [[nodiscard]] float forwardSpeed() const;
    [[nodiscard]] engine::Rigidbody* rigid() const { return GetComponent<engine::Rigidbody>(); }
    /// The engine is starting (the delayed start is waiting).
    [[nodiscard]] bool engineStarting() const { return engineStarting_; }
    [[nodiscard]] int currentGear() const { return currentGear_; }

    /// Control and engine off, fuel input 0, the sound container off.
    void KillEngine();
    /// Control on; starts the engine after `wait1s` when it is not running; finds the sound
    /// container by name when missing and switches it on.
    void StartEngine();

private:
    void CreateSounds();
    engine::AudioSource* Source(const char* name) const;
    engine::Routine StartEngineDelayed();
    void ApplyToWheels(float motor, float brake, float steer);
    void BurnFuel(float throttle);
    void ReadPlayerInputs();
    void UpdateSounds();

    bool engineStarting_ = false;
    int currentGear_ = 0;
};

}  // namespace kits
