#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CarFollowCamera.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/IDriveSource.h"
#include "player_vehicles/VKT_CameraConfig.h"

namespace game {

/// The car drive source, on every car (traffic, police or player car) beside its car controller,
/// body, health and door animator. The character's drive ability calls it in the contract's order;
/// it takes the car out of traffic, swaps the on-foot and car controls and cameras, seats the
/// driver model, asks for an interstitial on seating, runs the mission hooks, and once the player
/// has left watches the distance and hands the car back to traffic (or its pool) beyond 50 m.
/// Main thread only.
class VKTDriveSource : public engine::MonoBehaviour, public IDriveSource {
public:
    static constexpr float kEnterDrag = 0.009999886f;
    static constexpr float kReturnDistance = 50.0f;
    static constexpr float kFrictionSpeed = 15.0f;
    static constexpr float kControllerOffDelay = 2.0f;
    static constexpr float kReleasePointDelay = 3.0f;
    static constexpr int kDrivenLayer = 11;
    static constexpr int kLeftLayer = 10;
    /// The car animator's trigger that moves the door.
    static constexpr const char* s_OpenCloseDoorParameter = "OpenCloseDoor";

    VKTDriveSource();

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
    engine::Ref<kits::TrafficCar> m_ZRSimpleCar;
    engine::Ref<kits::TrafficAI> m_ZRTrafficAI;
    engine::Ref<engine::BoxCollider> m_SensorBoxCollider;
    engine::Ref<engine::MeshCollider> m_MeshCollider;
    /// A navigation obstacle, when the car has one (optional).
    engine::Ref<engine::Behaviour> m_NaveMeshObstacle;
    engine::Ref<engine::GameObject> trafficCarObject;
    engine::Ref<kits::CarFollowCamera> m_Camera;
    engine::Ref<engine::GameObject> m_Character;
    bool m_AutoFocus = true;
    engine::Ref<engine::Transform> trafficDriverLocation;
    bool m_OpenedDoor = false;
    bool isTrafficCar = true;
    bool isPoliceCar = false;
    engine::Ref<engine::Transform> reservedPos;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<VKT_CameraConfig> vkt_Config;
    engine::Ref<engine::GameObject> tDriver;
    engine::Ref<engine::GameObject> allAudioSource;
    engine::Ref<engine::GameObject> idleCollider;
    std::string activeScene;
    engine::Ref<engine::Transform> enterLocation;
    engine::Ref<engine::GameObject> VKTwheel;
    engine::Ref<engine::GameObject> PlenxWheel;
    bool RVCars = false;
    bool ENVCars = false;
    engine::Ref<engine::GameObject> Arrow;
    bool CheatMode = false;
    /// The distance watch's wait, created when the car starts (seconds).
    std::optional<float> wait1s;
    bool isTrainingSchool = false;
    bool isTruckMission = false;
    bool CarWithRV = false;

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
    /// The car source does nothing when the character comes into range.
    void GoingForVehicle(engine::GameObject* character) override;
    void EnterVehicle(engine::GameObject* character) override;
    void EnteredVehicle(engine::GameObject* character) override;
    void ExitVehicle(engine::GameObject* character) override;
    void ExitedVehicle(engine::GameObject* character) override;

    // --- further operations --------------------------------------------------------------------
    /// The vehicle spawner reserved `point` for this car: remember it and switch its sphere collider off.
    void ReservePoint(engine::Transform* point);
    /// Frees the spawn point captured when the car was switched off (or the reserved one).
    void DeReservedPos();
    /// The showroom sold the car: stop the seated character's abilities, then DisableAtShowroom.
    void StopAllability();
    void DisableAtShowroom();
    /// Hands a traffic car back to the traffic spawner, parked far away and switched off.
    void AddToTrafficSpawner();
    /// Takes the car out of traffic and wakes its wheels (boarding).
    void LetsGO();
    void EnableWheelCollider();
    /// Swaps controls, engine and cameras between on foot (false) and this car (true).
    void EnableDisableVehicle(bool enable);
    void DisableCarController();
    void OpenCloseDoor();
    /// The distance watch is running.
    [[nodiscard]] bool watchingDistance() const { return watching_; }

private:
    engine::Routine CheckDistance();
    void SeatOccupant(engine::Transform* pool, const std::vector<engine::Prefab>& templates);
    /// A car that is not a traffic car leaves the player: a police car is destroyed (police cars
    /// are destroyed when done), any other goes back under the player-car pool.
    void ReturnToPoolOrDestroy();
    void ThrowOutOccupant();
    void StraightenColliders();
    void SetCharacterCamera(bool show);
    [[nodiscard]] engine::GameObject* Badge() const;
    static void SetSphereCollider(engine::Transform* point, bool enabled);

    /// A traffic car's body as the traffic drives it, put back when the car returns to traffic.
    bool trafficKinematic_ = true;
    engine::RigidbodyConstraints trafficConstraints_ = engine::RigidbodyConstraints::None;
    engine::RoutineHandle watch_;
    bool watching_ = false;
    /// Spawn points to free, captured when the car was switched off, oldest first.
    std::vector<engine::Ref<engine::Transform>> pendingReleases_;
};

}  // namespace game
