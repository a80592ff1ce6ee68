/*
 * Hands out the cheat wheel's rewards. watchad stores the chosen number in the static rewardno and
 * starts the offer; once it pays, OnRewardDone switches on that number and, except for the gun
 * wheel, schedules the dialog's closing. The number is read only at payout, so the latest choice
 * decides what is delivered. Cars, bikes, flyers and the tank are existing objects moved to a spot
 * under the player, so delivering one again takes it from wherever it stands.
 */
#include "player_vehicles/MyCheatsSystem.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/RewardedPowerHandler.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"
#include "services/GpRewardHandler.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

void SetKinematic(GameObject& vehicle, bool kinematic) {
    if (auto* body = vehicle.GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(kinematic);
}

// The three flag helpers share one signature so that DeliverFromArray can take any of them as a
// function pointer. A vehicle without the drive source is still delivered, just unflagged.
void CarFlag(GameObject& vehicle) {
    if (auto* source = vehicle.GetComponent<VKTDriveSource>())
        source->CheatMode = true;
}

void BikeFlag(GameObject& vehicle) {
    if (auto* source = vehicle.GetComponent<WLNDriveSource>())
        source->CheateMode = true;
}

void FlyerFlag(GameObject& vehicle) {
    if (auto* source = vehicle.GetComponent<JetPackDriveSource>())
        source->RVJETPACK = true;
}

}  // namespace

MyCheatsSystem::MyCheatsSystem() {
    RegisterMethod("OnRewardDone", &MyCheatsSystem::OnRewardDone);
    RegisterMethod("CloseCheatDialog", &MyCheatsSystem::CloseCheatDialog);
}

void MyCheatsSystem::Awake() {
    Instance = this;
    // The handler looks up Instance when it runs instead of capturing this, so it reaches
    // whichever system woke last.
    GpRewardHandler::SetRewardHandler(RewardAdType::cheatSystem, [] {
        if (Instance)
            Instance->OnRewardDone();
    });
}

void MyCheatsSystem::OnDestroy() {
    // A newer system may have taken over Instance and registered its own handler, which this one
    // must not clear.
    if (Instance.Get() == this)
        GpRewardHandler::SetRewardHandler(RewardAdType::cheatSystem, nullptr);
}

void MyCheatsSystem::watchad(int num) {
    // Set before the offer starts, since the payout takes no argument and reads the choice from
    // here.
    rewardno = num;
    GpRewardHandler::RewardType = RewardAdType::cheatSystem;
    engine::Ref<MyCheatsSystem> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        if (self)
            self->OnRewardDone();
    });
}

void MyCheatsSystem::OnRewardDone() {
    switch (rewardno) {
        case Car:
            DeliverFromArray(cars, "SpawnPoint1", true, &CarFlag);
            break;
        case Bike:
            DeliverFromArray(bikes, "SpawnPoint1", true, &BikeFlag);
            break;
        case JetPack:
            DeliverJetPack();
            break;
        case Flyer:
            DeliverFromArray(heli, "SpawnPoint2", false, &FlyerFlag);
            break;
        case Powers:
            if (RewardedPowerHandler::inst)
                RewardedPowerHandler::inst->rewardoncheats();
            break;
        case Tank:
            DeliverTank();
            break;
        case Guns:
            if (GunsWheel)
                GunsWheel->SetActive(true);
            if (CheatsWheel)
                CheatsWheel->SetActive(false);
            // The dialog stays open for the gun choice.
            return;
        // An unknown number delivers nothing but still closes the dialog.
        default:
            break;
    }
    Invoke("CloseCheatDialog", kCloseDelay);
}

void MyCheatsSystem::CloseCheatDialog() {
    if (cheatdialouge)
        cheatdialouge->SetActive(false);
}

// Looks up a child of the player by name. Null means no hub, no player or no such child, and the
// callers then deliver nothing.
Transform* MyCheatsSystem::PlayerSpot(const char* name) const {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return nullptr;
    return gc->player->Find(name);
}

// Picks one vehicle at random, moves it to the spot, shows it, flags it and cuts it loose from its
// parent. An empty slot in the array ends the delivery without a second pick.
void MyCheatsSystem::DeliverFromArray(const std::vector<engine::Ref<GameObject>>& vehicles, const char* spot,
                                      bool resetRotation, void (*flag)(GameObject&)) {
    Transform* at = PlayerSpot(spot);
    if (vehicles.empty() || !at)
        return;
    // The upper bound is excluded for integers, so three vehicles give 0, 1 or 2.
    rand = engine::Random::Range(0, static_cast<int>(vehicles.size()));
    GameObject* vehicle = vehicles[static_cast<std::size_t>(rand)].Get();
    if (!vehicle)
        return;
    Transform* t = vehicle->transform();
    t->SetPosition(at->position());
    // Cars and bikes are set level whatever way they lay before; flyers keep the rotation they
    // had.
    if (resetRotation)
        t->SetRotation(engine::Quaternion::identity());
    vehicle->SetActive(true);
    // A car stands on its wheels once let go; a bike's drive source holds it still where it is
    // parked, and one let go sinks onto its hull with its wheels and door marker under the ground.
    if (!vehicle->GetComponent<WLNDriveSource>())
        SetKinematic(*vehicle, false);
    flag(*vehicle);
    // The world pose is kept, so the vehicle stays at the spot and no longer moves or hides with
    // its old parent.
    t->SetParent(nullptr, true);
}

void MyCheatsSystem::DeliverJetPack() {
    Transform* at = PlayerSpot("SpawnPoint2");
    if (!at || !jetPack)
        return;
    GameObject* copy = engine::Object::Instantiate(jetPack, at->position(), at->rotation());
    if (!copy)
        return;
    // Held kinematic while it is placed, so that physics does not act on it until it stands at the
    // spot.
    SetKinematic(*copy, true);
    copy->transform()->SetPositionAndRotation(at->position(), at->rotation());
    SetKinematic(*copy, false);
}

void MyCheatsSystem::DeliverTank() {
    engine::Debug::Log("Tank Spawned");
    // Only the first tank is ever delivered, and rand is set to match.
    rand = 0;
    Transform* at = PlayerSpot("SpawnPoint2");
    GameObject* tank = tanks.empty() ? nullptr : tanks[0].Get();
    if (!tank || !at)
        return;
    // Hidden and kinematic during the move, so the tank is not simulated on the way. Showing it
    // again also runs its components' OnEnable at the new place, even when it was already out.
    tank->SetActive(false);
    SetKinematic(*tank, true);
    tank->transform()->SetPositionAndRotation(at->position(), engine::Quaternion::identity());
    tank->SetActive(true);
    if (auto* source = tank->GetComponent<TankDriveSource>())
        source->CHeatMode = true;
    SetKinematic(*tank, false);
    tank->transform()->SetParent(nullptr, true);
}

}  // namespace game
