#include "player_vehicles/FuelSystem.h"

#include "flow/MGameController.h"
#include "flow/Wallet.h"
#include "platform/engine/Debug.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/kits/VKT_SceneManager.h"
#include "services/GpRewardHandler.h"

namespace game {

namespace {

/// The player's vehicle when it burns fuel; null otherwise.
kits::VKT_CarControllerV3* FuelledVehicle() {
    kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
    return car && car->useFuelConsumption ? car : nullptr;
}

}  // namespace

FuelSystem::FuelSystem() {
    RegisterMethod("AfterSometime", &FuelSystem::AfterSometime);
    RegisterMethod("RefillWithCoins", &FuelSystem::RefillWithCoins);
    RegisterMethod("RefillWithAD", &FuelSystem::RefillWithAD);
    RegisterMethod("GiveReward", &FuelSystem::GiveReward);
}

void FuelSystem::OnEnable() {
    // The car screen comes up as the player takes his seat; the vehicle is registered by then.
    Invoke("AfterSometime", kGaugeDelay);
}

void FuelSystem::OnDisable() {
    once = false;
    // Left open it would come back on the next car screen, over a full tank, still asking for coins.
    if (FuelPanel)
        FuelPanel->SetActive(false);
}

void FuelSystem::AfterSometime() {
    if (FuelSytem)
        FuelSytem->SetActive(FuelledVehicle() != nullptr);
}

void FuelSystem::Update() {
    kits::VKT_CarControllerV3* car = FuelledVehicle();
    if (!car)
        return;
    if (fuelImage) {
        // A tank of no size reads empty rather than as a division by zero.
        const float capacity = car->fuelTankCapacity;
        fuelImage->SetFillAmount(capacity > 0.0f ? car->fuelTank / capacity : 0.0f);
    }
    if (!once && car->fuelTank <= 0.0f) {
        car->fuelTank = 0.0f;
        if (FuelPanel)
            FuelPanel->SetActive(true);
        once = true;
    }
}

void FuelSystem::RefillWithCoins() {
    if (Wallet::Balance() < kRefillPrice) {
        engine::Debug::Log("Not enough coins to refill fuel.");
        return;
    }
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return;  // nobody to take the coins: no free fuel either
    gc->AddCoins(-kRefillPrice);
    GiveReward();
}

void FuelSystem::RefillWithAD() {
    engine::Ref<FuelSystem> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        if (self)
            self->GiveReward();
    });
}

void FuelSystem::GiveReward() {
    kits::VKT_CarControllerV3* car = kits::VKT_SceneManager::activePlayerVehicle();
    if (car)
        car->fuelTank = kRefillFuel;
    if (FuelPanel)
        FuelPanel->SetActive(false);
    once = false;
    if (car)
        car->StartEngine();
}

}  // namespace game
