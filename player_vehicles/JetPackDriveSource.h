#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Material.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/kits/DroneFollowCamera.h"
#include "platform/kits/Health.h"
#include "platform/kits/IJetDriveSource.h"
#include "platform/kits/QD_DroneController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/DriveSourceParts.h"

namespace game {

/// The flyer drive source, on the jetpack (`isJetPack`), the hot-air balloon (`isAirBalloon`) and
/// the drone-kit helicopter (neither), over the drone-flight controller. Boarded through
/// JetPackDrive: the controller flies while the player is aboard, the drone camera follows, the
/// rider model sits on jetpacks and balloons, a helicopter takes crash damage. Left more than 50 m
/// behind, a jetpack goes back to where it first woke (still active), a balloon or helicopter back
/// under the flyer pool. Main thread only.
class JetPackDriveSource : public engine::MonoBehaviour, public kits::IJetDriveSource {
public:
    static constexpr float kReturnDistance = 50.0f;
    static constexpr float kReleasePointDelay = 3.0f;
    static constexpr float kCrashDamage = 350.0f;
    static constexpr float kCrashSpeedAboard = 12.0f;
    static constexpr float kCrashSpeed = 7.0f;
    static constexpr int kDrivenLayer = 11;
    static constexpr const char* kRiderSuffix = "JetDriver";
    static constexpr const char* kBalloonShader = "ParachuteShader";
    static constexpr const char* kPlainShader = "Mobile/Diffuse";

    JetPackDriveSource();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<engine::Transform> m_DriverLocation;
    int m_AnimatorID = 0;
    bool m_UseCarCameraController = true;
    float m_EnteringDelay = 0.0f;
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Transform> m_Transform;
    std::vector<engine::Ref<engine::Collider>> m_IgnoreColliders;
    engine::Ref<kits::QD_DroneController> m_DroneController;
    engine::Ref<kits::DroneFollowCamera> m_Camera;
    engine::Ref<engine::GameObject> m_Character;
    bool m_AutoFocus = true;
    bool isJetPack = false;
    bool isAirBalloon = false;
    engine::Ref<engine::Renderer> mat;
    engine::Shader myShader;
    engine::Ref<engine::GameObject> NosEffect;
    float cameraDistance = 8.0f;
    float cameraHeight = 3.0f;
    float cameraAngle = 15.0f;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<kits::Health> health;
    int ignoreMask = ~0;
    float groundDistance = 5.0f;
    float threshold = 1.0f;
    std::string tex;
    bool isTrainingSchool = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> leftNitro;
    engine::Ref<engine::GameObject> rightNitro;
    engine::Ref<engine::Transform> leftNitorBall;
    engine::Ref<engine::Transform> rightNitorBall;
    engine::Ref<engine::Transform> leftNitroBallRotation;
    engine::Ref<engine::Transform> rightNitroBallRotation;
    engine::Ref<engine::AudioSource> flyingAudioSource;
    engine::Ref<engine::Transform> reservedPos;
    engine::Ref<engine::GameObject> jetPackInitPosition;
    engine::Ref<engine::BoxCollider> bodyCollider;
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::GameObject> heliIcon;
    engine::Ref<engine::GameObject> heliBlade;
    /// Delivered by the cheat wheel or for a video: skips the ad gate, hides the badge.
    bool RVJETPACK = false;
    int mycounter = 0;
    std::optional<float> wait2s;

    // --- engine callbacks ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // --- the drive-source contract -------------------------------------------------------------
    [[nodiscard]] engine::GameObject* vehicleObject() override { return m_GameObject.Get(); }
    [[nodiscard]] engine::Transform* vehicleTransform() override { return m_Transform.Get(); }
    [[nodiscard]] engine::Transform* DriverLocation() override { return m_DriverLocation.Get(); }
    [[nodiscard]] int AnimatorID() override { return m_AnimatorID; }
    [[nodiscard]] float EnteringDelay() override { return m_EnteringDelay; }
    void GoingForVehicle(engine::GameObject* character) override;
    void WalkedAwayFromVehicle(engine::GameObject* character) override;
    void EnterVehicle(engine::GameObject* character) override;
    void EnteredVehicle(engine::GameObject* character) override;
    void ExitVehicle(engine::GameObject* character) override;
    void ExitedVehicle(engine::GameObject* character) override;

    // --- further operations --------------------------------------------------------------------
    void ReservePoint(engine::Transform* point);
    void DeReservedPos();
    void EnableDisableVehicle(bool enable);
    /// Stops the distance watch (the crash damage does when the flyer dies).
    void StopWatch();
    [[nodiscard]] bool watchingDistance() const { return watching_; }
    [[nodiscard]] bool isHelicopter() const { return !isJetPack && !isAirBalloon; }

private:
    engine::Routine CheckDistance();
    void SetBalloonShader(const char* shader, bool withTexture);
    void CrashDamage(engine::GameObject* aboard);

    engine::RoutineHandle watch_;
    bool watching_ = false;
    bool approached_ = false;
    engine::Ref<engine::Transform> firePointBefore_;
    DriveSourceParts::PointHold hold_;
};

}  // namespace game
