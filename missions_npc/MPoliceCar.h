#pragma once

#include <optional>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/VKTDriveSource.h"

namespace game {

/// On the police car template: half a second after it appears the car hunts (its car AI chases
/// the player and nobody can board it); when the player is on foot within 50 m it stops, its
/// officer gets out a second later and two seconds after that it is a plain car the player may
/// take. Main thread only.
class MPoliceCar : public engine::MonoBehaviour {
public:
    static constexpr float kActivateDelay = 0.5f;
    static constexpr float kWatchSeconds = 0.25f;
    static constexpr float kStopDistance = 50.0f;
    static constexpr float kBustDistance = 20.0f;
    static constexpr float kBustSpeed = 30.0f;
    static constexpr int kHuntingLayer = 16;
    static constexpr int kPlainLayer = 10;

    MPoliceCar();

    // --- fields, in declared order -------------------------------------------------------------
    engine::Ref<VKTDriveSource> vKTDriveSource;
    engine::Ref<kits::VKT_AICarController> vKT_AICarController;
    engine::Ref<kits::VKT_CarControllerV3> vKT_CarController;
    /// Lights and the like, shown while the car hunts.
    engine::Ref<engine::GameObject> policeObjects;
    /// The door animator ("PoliceOpen").
    engine::Ref<kits::Animator> anim;
    /// Where the officer stands once out.
    engine::Ref<engine::Transform> spawnPoint;
    bool isPoliceTrafficCar = false;
    bool isActivated = false;
    engine::Ref<engine::Rigidbody> rigid;
    /// The body of the vehicle the player drives, read at each busting test.
    engine::Ref<engine::Rigidbody> playerRigidbody;
    std::optional<float> wait0_25s;
    bool isNear = true;
    bool stop = false;

    void OnEnable() override;
    void OnDisable() override;

    void OnPoliceActivated();
    void OnPoliceDeActivated();
    void DisableCarController();
    void GetOutFromCar();
    void ChangeLayer();

    /// This car's part of the busting test: the player drives a car or rides a bike within 20 m of
    /// it slower than 30 m/s. Never the car he drives himself.
    [[nodiscard]] bool BustsPlayer();

    /// Pending (appeared, not hunting yet), hunting, stopped (for the player; officer getting out)
    /// or plain (a car like any other).
    enum class State { Pending, Hunting, Stopped, Plain };
    [[nodiscard]] State state() const;
    /// The officer has got out (or there never was one to get out).
    [[nodiscard]] bool officerOut() const { return officerOut_; }

private:
    engine::Routine PlayerWatch();
    void StartWatch();
    void StopWatch();
    /// The body of the vehicle the player drives now, or null on foot or flying.
    [[nodiscard]] static engine::Rigidbody* PlayerVehicleBody();

    engine::RoutineHandle watch_;
    bool watching_ = false;
    bool stopped_ = false;
    bool officerOut_ = false;
};

}  // namespace game
