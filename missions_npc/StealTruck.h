#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// The truck-stealing story level. (Its messages, indicator and completion come with the story
/// levels; for now it holds the trailer and counts the target switch the drive source asks for.)
class StealTruck : public engine::MonoBehaviour {
public:
    /// The trailer's body, kinematic until the player gets into the truck.
    engine::Ref<engine::Rigidbody> trailerRigid;

    /// The player got into the mission truck: point the player at the parking point.
    void SwitchTarget() { ++targetSwitches; }
    int targetSwitches = 0;
};

}  // namespace game
