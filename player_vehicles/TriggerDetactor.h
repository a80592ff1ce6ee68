#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiEvent.h"
#include "player_vehicles/ShowRoomData.h"

namespace game {

/// A showroom's parking spot. A sellable vehicle the player drives onto it is stopped dead and
/// remembered, and `onTriggerEnter` asks the showroom whether to sell; anything else the player
/// brings (or the player on foot) gets the showroom's message. Main thread only.
class TriggerDetactor : public engine::MonoBehaviour {
public:
    // --- fields, in declared order -------------------------------------------------------------
    /// A vehicle the player drives carries this tag, as the player on foot does.
    std::string detectionTag = "Player";
    /// Raised when a sellable vehicle arrives (bound to ShowRoom.Interection).
    engine::ClickEvent onTriggerEnter;
    /// Raised when a tagged object leaves.
    engine::ClickEvent onTriggerExit;
    /// The spot's trigger, off while a vehicle is on it.
    engine::Ref<engine::Collider> TriggerCollider;
    /// The vehicle on the spot, kept after a decline until a sale ends.
    engine::Ref<engine::GameObject> trigerdObject;
    /// The showroom this spot belongs to.
    engine::Ref<ShowRoomData> showroomdata;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
