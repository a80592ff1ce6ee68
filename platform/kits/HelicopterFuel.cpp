/*
 * Drains the tank while the helicopter's motor runs, cuts the motor at zero and keeps the fuel bar
 * in step.
 */
#include "platform/kits/HelicopterFuel.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace kits {

void HelicopterFuel::Awake() {
    Instance = this;
    ShowLevel();
}

void HelicopterFuel::OnDestroy() {
    if (Instance.Get() == this)
        Instance.Reset();
}

void HelicopterFuel::Update() {
    HelicopterController* heli = controller.Get();
    if (!heli || !heli->motorOn || !heli->isActiveAndEnabled())
        return;
    // At the default burn rate of 0.5 a second, a tank of 100 lasts 200 seconds.
    CurrentFuel = std::max(0.0f, CurrentFuel - burnRate * engine::Time::deltaTime());
    if (CurrentFuel <= 0.0f) {
        CurrentFuel = 0.0f;
        heli->motorOn = false;
    }
    ShowLevel();
}

void HelicopterFuel::ShowLevel() {
    // A capacity of zero shows an empty bar instead of dividing by zero.
    if (fuelBar)
        fuelBar->SetFillAmount(MaxFuel > 0.0f ? CurrentFuel / MaxFuel : 0.0f);
}

}  // namespace kits
