/*
 * Gives tests one way to place a vehicle, walk the character to it, get in and get out. The
 * constructor fills the gc fields the vehicles use before a test spawns anything, and the Spawn
 * functions build and wake the vehicles. BoardVehicle walks, taps the button and then steps frames
 * until Seated holds; LeaveVehicle taps and steps until no drive ability is active. Both read the
 * abilities on the character, so they need no knowledge of the vehicle's kind.
 */
#pragma once

// The boarding world of DriveTest plus what motorbikes, tanks and flyers use: the bike and drone
// cameras, the flyer and jetpack pools, the flying controls with their climb slider, and the
// vehicles built by the game's own vehicle builders.

#include <string>

#include "content/PlayerVehicleContent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/BikeDrive.h"
#include "platform/kits/JetPackDrive.h"
#include "platform/kits/TankDrive.h"
#include "platform/kits/TouchInput.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"
#include "tests/player_vehicles/DriveTestWorld.h"

namespace drivetest {

class VehicleTest : public DriveTest {
protected:
    VehicleTest() {
        AudioClips::Register("CarCrash", 1.0f);
        content::RegisterPlayerVehicleContent();
        auto* bike = GameObject::Create("bikeCamera");
        gc->bikeCamera = bike->AddComponent<kits::BikeFollowCamera>();
        bike->SetActive(false);
        auto* drone = GameObject::Create("droneCamera");
        gc->droneCamera = drone->AddComponent<kits::DroneFollowCamera>();
        drone->SetActive(false);
        gc->heliPool = GameObject::Create("heliPool")->transform();
        gc->jetPackCarPool = GameObject::Create("jetPackCarPool")->transform();
        gc->bikeTrafficDriverPool = GameObject::Create("bikeTrafficDriverPool")->transform();
        auto* controls = GameObject::Create("droneControls");
        gc->droneControls = controls;
        auto* slider = GameObject::Create("sliderDrone", controls->transform());
        climb = slider->AddComponent<Slider>();
        // The slider runs from -1 to 1 and rests at 0. The start value is set without notifying,
        // so no listener reacts to it during setup.
        climb->SetMinValue(-1.0f);
        climb->SetMaxValue(1.0f);
        climb->SetValueWithoutNotify(0.0f);
        gc->sliderDrone = slider;
        controls->SetActive(false);
        tankDrive = character()->gameObject()->GetComponent<kits::TankDrive>();
        Frame();
    }

    // Keeps the object inactive while build adds its components and the pose is set, so its
    // wake-up code finds the vehicle complete and in place. A jetpack's return to where it woke
    // depends on this order. yaw is in degrees.
    template <class Build>
    GameObject* Spawn(const std::string& name, const Vector3& at, float yaw, Build build) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        build(*go);
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        go->SetActive(true);
        return go;
    }
    game::WLNDriveSource* SpawnBike(const Vector3& at = {0, 0.6f, 10}, float yaw = 0.0f) {
        // One counter serves all the Spawn functions, so names stay distinct: a bike and then a
        // tank are Bike1 and Tank2.
        return Spawn("Bike" + std::to_string(++n_), at, yaw, [](GameObject& g) { content::BuildBike(g); })
            ->GetComponent<game::WLNDriveSource>();
    }
    game::TankDriveSource* SpawnTank(bool tank, const Vector3& at = {0, 0.6f, 10}, float yaw = 0.0f) {
        return Spawn((tank ? "Tank" : "BattleCar") + std::to_string(++n_), at, yaw,
                     [this, tank](GameObject& g) { content::BuildTank(g, tank, *gc); })
            ->GetComponent<game::TankDriveSource>();
    }
    game::JetPackDriveSource* SpawnFlyer(content::FlyerKind kind, const Vector3& at = {0, 0, 10},
                                         float yaw = 0.0f) {
        return Spawn("Flyer" + std::to_string(++n_), at, yaw,
                     [kind](GameObject& g) { content::BuildFlyer(g, kind); })
            ->GetComponent<game::JetPackDriveSource>();
    }

    /// Walks beside the vehicle's start-location marker.
    bool WalkUpTo(GameObject* vehicle) {
        // true includes inactive children, so a marker that is switched off is found too.
        auto* marker = vehicle->GetComponentInChildren<kits::AbilityStartLocation>(true);
        if (!marker)
            return false;
        const Vector3 at = marker->transform()->position();
        return WalkTo(at.x - 0.3f, at.z);
    }
    /// Some drive ability of the character is seated.
    bool Seated() const {
        for (kits::Drive* d : character()->gameObject()->GetComponents<kits::Drive>()) {
            // An ability can be active while the character is still getting in or out, so both
            // conditions are needed; AnyDriveActive leaves out the second and holds in those
            // phases too.
            if (d->IsActive() && d->driveState() == kits::Drive::DriveState::Drive)
                return true;
        }
        return false;
    }
    bool AnyDriveActive() const {
        for (kits::Drive* d : character()->gameObject()->GetComponents<kits::Drive>()) {
            if (d->IsActive())
                return true;
        }
        return false;
    }
    /// Walks up to `vehicle`, taps the action button and waits until seated.
    bool BoardVehicle(GameObject* vehicle) {
        if (!WalkUpTo(vehicle)) {
            ADD_FAILURE() << "did not get to " << vehicle->name() << ", at " << character()->position().x
                          << " " << character()->position().z;
            return false;
        }
        Frame();
        if (!TapAction()) {
            ADD_FAILURE() << "no action button beside " << vehicle->name();
            return false;
        }
        // At most 600 frames. The result is read again after the loop, so running out of frames
        // returns false, without the messages the earlier failures add.
        for (int i = 0; i < 600 && !Seated(); ++i)
            Frame();
        return Seated();
    }
    /// Taps the action button and waits until the character stands beside the vehicle.
    bool LeaveVehicle() {
        if (!TapAction())
            return false;
        // Waits for inactivity, not just for the end of the Drive state, because the character may
        // still be getting off in between.
        for (int i = 0; i < 600 && AnyDriveActive(); ++i)
            Frame();
        return !AnyDriveActive();
    }
    std::string PlayerTag() const { return character()->gameObject()->tag(); }

    Slider* climb = nullptr;
    kits::TankDrive* tankDrive = nullptr;

private:
    int n_ = 0;
};

}  // namespace drivetest
