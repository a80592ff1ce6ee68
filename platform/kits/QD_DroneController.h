#pragma once

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace kits {

/// The drone-flight package's flight controller, on a flyer with a Rigidbody. While enabled and
/// `motorOn`, each frame it reads the flying stick (touch axes "Vertical" = drive, "Horizontal" =
/// strafe) and the climb slider `diveValue` (-1 dive .. 1 climb) into `driveInput`, `strafeInput`
/// and `liftForce` (the climb part of the lift, N; negative dives); each physics step it carries the
/// body's weight, adds `liftForce`, holds the vertical speed to at most `climbSpeed` and pushes the
/// body toward `maxSpeed` along its own yaw (drive) and across it (strafe). The body is kept level.
/// With the motor off the body falls. The distance limiter calls ResetDronePosition when the body
/// is farther than `maxDistanceFromStart` from its start position.
///
/// The game's changes run through the hooks (woken, started, enabled, disabled, and each frame after
/// the inputs were read, where it may change `liftForce`). Main thread only.
class QD_DroneController : public engine::MonoBehaviour {
public:
    QD_DroneController() = default;
    /// A copy (Instantiate) takes the settings, not the hooks.
    QD_DroneController(const QD_DroneController& other);

    // --- editor data ---------------------------------------------------------------------------
    /// Metres per second at full stick.
    float maxSpeed = 12.0f;
    /// Highest climb or dive speed (m/s).
    float climbSpeed = 6.0f;
    /// Acceleration of the climb at full slider (m/s²).
    float climbAcceleration = 8.0f;
    /// How fast the body reaches the stick's speed (1/s).
    float response = 2.0f;
    bool useDistanceLimiter = true;
    float maxDistanceFromStart = 1000.0f;
    /// Layers the game's ground check looks at.
    int ignoreMask = ~0;

    // --- state -----------------------------------------------------------------------------------
    bool motorOn = true;
    engine::Ref<engine::Slider> diveValue;
    engine::Ref<engine::Transform> droneBody;
    engine::Ref<engine::AudioSource> flyingSound;
    /// Distance to the ground below, as the game's ground check last measured it.
    float groundDistance = 5.0f;
    float liftForce = 0.0f;
    float driveInput = 0.0f;
    float strafeInput = 0.0f;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation = engine::Quaternion::identity();
    /// The game's additions: its drive source on this flyer (a game component), whether that is a
    /// jetpack, and an object it never uses.
    engine::Ref<engine::Component> jetPackDriverSource;
    bool isIMJet = false;
    engine::Ref<engine::GameObject> droneObj;

    // --- the game's hooks ------------------------------------------------------------------------
    std::function<void(QD_DroneController&)> onAwake;
    std::function<void(QD_DroneController&)> onStart;
    std::function<void(QD_DroneController&)> onEnabled;
    std::function<void(QD_DroneController&)> onDisabled;
    std::function<void(QD_DroneController&)> onFrame;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    /// Puts the body back to the start position and rotation with zero velocity.
    void ResetDronePosition();
    /// The climb slider's value (0 without a slider).
    [[nodiscard]] float climbInput() const;
};

}  // namespace kits
