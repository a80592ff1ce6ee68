#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CarFollowCamera.h"
#include "platform/kits/ITankDriveSource.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/DriveSourceParts.h"
#include "player_vehicles/TankWheels.h"
#include "player_vehicles/VKT_CameraConfig.h"

namespace game {

/// The tank drive source, on tanks (`isTank`) and battle cars: a car-physics vehicle boarded
/// through TankDrive. As the car source without traffic, police or seated driver model; going for
/// it in the open world hands the launchers its firing point and tags the player "CarPlayer" (undone
/// when the player walks away without boarding); a driven tank shows its turret, crosshair and fire
/// buttons, a driven battle car switches its BattleCar on. Left more than 50 m behind, it goes back
/// under the player-car pool. Main thread only.
class TankDriveSource : public engine::MonoBehaviour, public kits::ITankDriveSource {
public:
    static constexpr float kEnterDrag = 0.009999886f;
    static constexpr float kReturnDistance = 50.0f;
    static constexpr float kFrictionSpeed = 15.0f;
    static constexpr float kControllerOffDelay = 2.0f;
    static constexpr float kReleasePointDelay = 3.0f;
    static constexpr int kDrivenLayer = 11;
    static constexpr int kLeftLayer = 10;
    static constexpr const char* s_OpenCloseDoorParameter = "OpenCloseDoor";

    TankDriveSource();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<engine::Transform> m_DriverLocation;
    int m_AnimatorID = 0;
    bool m_UseCarCameraController = true;
    float m_EnteringDelay = 0.0f;
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Transform> m_Transform;
    std::vector<engine::Ref<engine::Collider>> m_IgnoreColliders;
    engine::Ref<kits::Animator> m_Animator;
    engine::Ref<kits::VKT_CarControllerV3> m_CarController;
    engine::Ref<engine::Behaviour> m_NaveMeshObstacle;
    engine::Ref<kits::CarFollowCamera> m_Camera;
    engine::Ref<engine::GameObject> m_Character;
    bool m_AutoFocus = true;
    bool m_OpenedDoor = false;
    engine::Ref<engine::Transform> reservedPos;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<VKT_CameraConfig> vkt_Config;
    engine::Ref<engine::GameObject> allAudioSource;
    engine::Ref<engine::GameObject> idleCollider;
    std::string activeScene;
    engine::Ref<engine::Transform> enterLocation;
    bool isTank = true;
    engine::Ref<TankWheels> tankWheels;
    engine::Ref<engine::GameObject> cursor;
    engine::Ref<engine::Transform> firingPoint;
    float threshold = 1.0f;
    engine::Ref<engine::GameObject> tankIcon;
    engine::Ref<engine::GameObject> fireButton;
    engine::Ref<engine::GameObject> fireButton2;
    engine::Ref<engine::GameObject> brakeButton;
    /// Delivered for a video: keeps physics when enabled, hides the badge (the ad gate still runs).
    bool RVTank = false;
    /// Set by the cheat wheel and the vehicle spawner: skips the ad gate.
    bool CHeatMode = false;
    std::optional<float> wait1s;

    // --- engine callbacks ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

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
    void EnableWheelCollider();
    void EnableDisableVehicle(bool enable);
    void DisableCarController();
    void OpenCloseDoor();
    [[nodiscard]] bool watchingDistance() const { return watching_; }

private:
    engine::Routine CheckDistance();
    void StopWatch();
    void SetCharacterCamera(bool show);

    engine::RoutineHandle watch_;
    bool watching_ = false;
    /// What going for the vehicle changed, to undo when the player walks on.
    bool approached_ = false;
    bool obstacleBefore_ = false;  // the navigation obstacle's state before the approach
    bool watchWasRunning_ = false;
    engine::Ref<engine::Transform> firePointBefore_;
    DriveSourceParts::PointHold hold_;
};

}  // namespace game
