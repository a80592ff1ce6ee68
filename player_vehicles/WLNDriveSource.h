#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/kits/Animator.h"
#include "platform/kits/BikeControl.h"
#include "platform/kits/BikeFollowCamera.h"
#include "platform/kits/IBikeDriveSource.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficCar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/DriveSourceParts.h"

namespace game {

/// The motorbike drive source, on every motorbike (traffic, police or parked) beside the motorbike
/// kit's controller. As the car source, with the bike's differences: the boarding work (LetsGo) runs
/// once per boarding under the latch BikeDrive::isvalid, the player is tagged "CarPlayer" from then
/// until he has got off, the bike camera follows the bike, MGameController::isPlayerOnBike is set
/// while riding, and the kit's controller spawns the rider model and reacts to hits while ridden.
/// Main thread only.
class WLNDriveSource : public engine::MonoBehaviour, public kits::IBikeDriveSource {
public:
    static constexpr float kEnterDrag = 0.009999886f;
    static constexpr float kReturnDistance = 50.0f;
    static constexpr float kFrictionSpeed = 15.0f;
    static constexpr float kControllerOffDelay = 2.0f;
    static constexpr float kReleasePointDelay = 3.0f;
    static constexpr int kDrivenLayer = 11;
    static constexpr int kLeftLayer = 10;

    WLNDriveSource();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<engine::Transform> m_DriverLocation;
    int m_AnimatorID = 0;
    bool m_UseCarCameraController = true;
    float m_EnteringDelay = 0.0f;
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Transform> m_Transform;
    std::vector<engine::Ref<engine::Collider>> m_IgnoreColliders;
    engine::Ref<kits::Animator> m_Animator;
    engine::Ref<kits::BikeControl> m_BikeController;
    engine::Ref<kits::TrafficCar> m_ZRSimpleCar;
    engine::Ref<kits::TrafficAI> m_ZRTrafficAI;
    engine::Ref<engine::BoxCollider> m_SensorBoxCollider;
    /// Nothing sets it; each use is skipped when it is empty.
    engine::Ref<engine::BoxCollider> m_MeshCollider;
    engine::Ref<engine::Behaviour> m_NaveMeshObstacle;
    engine::Ref<engine::GameObject> trafficCarObject;
    engine::Ref<kits::BikeFollowCamera> m_Camera;
    engine::Ref<engine::GameObject> m_Character;
    bool m_AutoFocus = true;
    engine::Ref<engine::Transform> trafficDriverLocation;
    bool m_OpenedDoor = false;
    bool isTrafficCar = true;
    bool isPoliceCar = false;
    engine::Ref<engine::Transform> reservedPos;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::GameObject> tDriver;
    engine::Ref<engine::GameObject> allAudioSource;
    /// Delivered for a video: keeps physics when enabled, skips the ad gate, hides the badge.
    bool RVBIKE = false;
    /// Set by the cheat wheel and the vehicle spawner: skips the ad gate.
    bool CheateMode = false;
    std::optional<float> wait1s;
    bool isTrainingSchool = false;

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
    /// The bike does nothing when the character comes into range.
    void GoingForVehicle(engine::GameObject* character) override;
    void EnterVehicle(engine::GameObject* character) override;
    void EnteredVehicle(engine::GameObject* character) override;
    void ExitVehicle(engine::GameObject* character) override;
    void ExitedVehicle(engine::GameObject* character) override;

    // --- further operations --------------------------------------------------------------------
    void ReservePoint(engine::Transform* point);
    void DeReservedPos();
    void StopAllability();
    void DisableAtShowroom();
    void AddToTrafficSpawner();
    /// Takes the bike out of traffic and wakes its wheels; once per boarding (BikeDrive::isvalid).
    void LetsGo();
    void EnableDisableVehicle(bool enable);
    void DisableCarController();
    /// A traffic bike's rider runs off.
    void OpenCloseDoor();
    [[nodiscard]] bool watchingDistance() const { return watching_; }

private:
    engine::Routine CheckDistance();
    void SeatOccupant(engine::Transform* pool, const std::vector<engine::Prefab>& templates);
    void ReturnToPool();
    void SetWheelColliders(bool enabled);
    void SetCharacterCamera(bool show);

    bool trafficKinematic_ = true;
    engine::RoutineHandle watch_;
    bool watching_ = false;
    DriveSourceParts::PointHold hold_;
};

}  // namespace game
