#pragma once

#include "missions_npc/StoryLevel.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// Story level 1: steal the truck from the six men who guard it and park it at the parking point;
/// either the sixth death or the truck parked completes it.
class StealTruck : public StoryLevel {
public:
    static inline engine::Ref<StealTruck> Instance;

    StealTruck();
    void Awake() override { Instance = this; }

    /// The truck; the screen indicator points at it after the cut-scene.
    engine::Ref<engine::Transform> Truck;
    /// Where the truck is to be parked.
    engine::Ref<engine::GameObject> ParkingPoint;
    /// "Take the truck to the parking point", shown for 2 s once the player is in the truck.
    engine::Ref<engine::GameObject> TruckMessage;
    /// The trailer's body, kinematic until the player gets into the truck.
    engine::Ref<engine::Rigidbody> trailerRigid;

    /// The player got into the mission truck: the message, and the indicator on the parking point.
    void SwitchTarget();
    /// The truck was parked: progress stored and the level put away (no analytics event).
    void CloseLevel();
    void MarkLevelComplete() override;

private:
    void HideTruckMessage();
    /// The truck leaves the level's hierarchy, so hiding the level does not take it (and whoever
    /// drives it) out of the world.
    void ReleaseTruck();
};

}  // namespace game
