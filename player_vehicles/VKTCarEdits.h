#pragma once

#include <string_view>

#include "platform/engine/Fwd.h"
#include "platform/kits/VKT_AICarController.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/physics/Collision.h"

namespace game {

/// The game's edits to the car-physics package's car controller and car AI, hooked into the
/// package's components of one car by its drive source when the car wakes:
/// - hits: a car whose controller is enabled and that begins a collision with an object tagged
///   "Pedestrain", "FemalePedestrain" or "TDriverMale" deals it 100 damage, plays the death cry and
///   starts the police heat timer (MGameController::StartTimer); "Enemy" takes the 100 and the cry
///   without the timer. A traffic driver goes back to its pool only through its own disable.
/// - the car AI chases MGameController::player once it has started.
class VKTCarEdits {
public:
    struct HitRule {
        std::string_view tag;
        bool policeTimer;
        bool femaleCry;
    };
    static constexpr float kHitDamage = 100.0f;

    /// Hooks the edits into the controller (and the car AI, when the car has one) on `car`.
    static void Install(engine::GameObject& car);
    /// The rule for an object of `tag`, or null when a hit on it does nothing special.
    [[nodiscard]] static const HitRule* RuleFor(std::string_view tag);
    static void OnCarHit(kits::VKT_CarControllerV3& car, const engine::Collision& collision);
    /// The hit table for `vehicle` (a car or a motorbike) beginning `collision`.
    static void ApplyHit(engine::GameObject* vehicle, const engine::Collision& collision);
    static void OnAIStarted(kits::VKT_AICarController& ai);
};

}  // namespace game
