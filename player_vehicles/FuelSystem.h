#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace game {

/// The car screen's fuel gauge and out-of-fuel offer for the vehicle the car-physics package
/// knows as the player's. The gauge shows only for a vehicle that burns fuel; an empty tank opens
/// `FuelPanel` once, and its buttons refill the tank for coins or through the rewarded offer.
/// Main thread only.
class FuelSystem : public engine::MonoBehaviour {
public:
    static constexpr int kRefillPrice = 500;
    /// What a refill puts in the tank, whatever the tank holds.
    static constexpr float kRefillFuel = 100.0f;
    static constexpr float kGaugeDelay = 0.1f;

    FuelSystem();

    /// The gauge group.
    engine::Ref<engine::GameObject> FuelSytem;
    engine::Ref<engine::Image> fuelImage;
    /// The out-of-fuel offer.
    engine::Ref<engine::GameObject> FuelPanel;
    /// The panel was opened for the current empty tank.
    bool once = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Shows the gauge exactly when the player's vehicle burns fuel (0.1 s after enabling).
    void AfterSometime();
    /// Bound to the panel's coin button: 500 coins for a refill, or only a log line without them.
    void RefillWithCoins();
    /// Bound to the panel's video button: the rewarded offer with fallback, GiveReward its reward.
    void RefillWithAD();
    /// The refill: 100 in the tank, the panel closed and the engine started.
    void GiveReward();
};

}  // namespace game
