#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The training school's courses. (Courses and checkpoints come with the training school; for now
/// it counts the checkpoint starts and course restarts it is asked for.)
class TrainingSchoolMissions : public engine::MonoBehaviour {
public:
    static inline engine::Ref<TrainingSchoolMissions> Instance;

    void Awake() override { Instance = this; }

    /// The player got into the course car: start the car checkpoints.
    void CarCheckpointMethod() { ++carCheckpointStarts; }
    int carCheckpointStarts = 0;

    /// The course vehicle was destroyed (set by the course once it exists).
    bool IsVehicleDead = false;
    /// Starts the current course again.
    void ChangeNextMission() { ++courseRestarts; }
    int courseRestarts = 0;
    /// The player got onto the course bike: start the bike checkpoints.
    void BikeCheckpointMethod() { ++bikeCheckpointStarts; }
    int bikeCheckpointStarts = 0;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
