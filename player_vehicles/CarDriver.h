#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"

namespace game {

/// The seated driver model (MGameController::CarDrive). Shown in a car it opens the car's door
/// (sound and the car animator's trigger "OpenCloseDoor") and closes it again a second later;
/// hidden, it plays "CarExit" on its own animator.
class CarDriver : public engine::MonoBehaviour {
public:
    static constexpr float kDoorCloseDelay = 1.0f;

    /// Its own animator, cached when it wakes.
    engine::Ref<kits::Animator> anim;
    /// The animator of the car it sits in.
    engine::Ref<kits::Animator> carAnim;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CloseDoorLater();
};

}  // namespace game
