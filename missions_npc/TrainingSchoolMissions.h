#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Text;
}

namespace game {

/// The training school, the open world's free-roam mode: five vehicle courses in a fixed order
/// (0 jetpack, 1 helicopter, 2 skateboard, 3 car, 4 bike). The chosen course (`LevelNumber_TS`) is
/// prepared at the start; entering its vehicle starts its checkpoints, the last checkpoint reports
/// here, and the next course is offered by the call button on real-time waits (so offers keep coming
/// while paused). Progress is stored under "TrainingSchoolLevels". Main thread only.
class TrainingSchoolMissions : public engine::MonoBehaviour {
public:
    static inline engine::Ref<TrainingSchoolMissions> Instance;

    static constexpr const char* kProgressKey = "TrainingSchoolLevels";
    static constexpr int kLastCourse = 4;

    TrainingSchoolMissions();

    // --- scene objects -------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Heli_JetPack_Objects;
    engine::Ref<engine::GameObject> HeliCheckpoints;
    engine::Ref<engine::GameObject> CpObject;
    engine::Ref<engine::GameObject> Jetpack;
    engine::Ref<engine::GameObject> Heli;
    engine::Ref<engine::GameObject> Skate;
    engine::Ref<engine::GameObject> Car;
    engine::Ref<engine::GameObject> Bike;
    engine::Ref<engine::Transform> SkateIcon;
    engine::Ref<engine::Transform> CarIcon;
    engine::Ref<engine::Transform> BikeIcon;
    engine::Ref<engine::GameObject> CarCheckpoint;
    engine::Ref<engine::GameObject> BikeCheckpoint;
    engine::Ref<engine::GameObject> SkateCheckpoint;
    engine::Ref<engine::GameObject> DescriptionPanel;
    engine::Ref<engine::GameObject> CallButton;
    std::vector<engine::Ref<engine::GameObject>> SkipTutorialBts;
    /// The panel's text and what it says for each course number; the entry past the last is shown
    /// for a number with no course (all done).
    engine::Ref<engine::Text> DescriptionText;
    std::vector<std::string> Descriptions;

    // --- state ---------------------------------------------------------------------------------
    float waitTime1 = 20.0f;
    float waitTime2 = 10.0f;
    /// A course is prepared and not completed.
    bool IsAnyLevelActive = false;
    /// The course vehicle was destroyed; set once, never cleared.
    bool IsVehicleDead = false;

    void Awake() override { Instance = this; }
    void Start() override;

    /// Prepares the course `LevelNumber_TS`: its objects shown, the indicator on it, the event sent,
    /// the call button hidden and the description shown.
    void ChangeNextMission();
    /// A course is done: the event sent, the progress stored, the course number advanced. The next
    /// course waits for the call button.
    void LevelsCompleteCounter();
    /// The player got into the course car: its checkpoints start.
    void CarCheckpointMethod();
    /// The player got onto the course bike: its checkpoints start.
    void BikeCheckpointMethod();
    /// Shows the skateboard course's checkpoints (bound in the scene).
    void SkateCheckpointMethod();
    /// The course vehicle was destroyed (bound to its death in the scene).
    void VehicleDeadMethod() { IsVehicleDead = true; }
    /// Hides the description (its close button).
    void OffDescription();
    /// Leaves the school for the main menu (the skip buttons).
    void OnPressSkipTutorial();

    /// The course's name in the analytics events ("Jetpack", "Heli", "Skateboard", "Car", "Bike"),
    /// empty for a number with no course.
    [[nodiscard]] static std::string CourseName(int course);
    /// Whether the call routine is running (it stops once every course is done).
    [[nodiscard]] bool offering() const { return offering_; }

private:
    /// Where a course's vehicle stood when the school started.
    struct Stand {
        int course = 0;
        engine::Ref<engine::GameObject> vehicle;
        engine::Vector3 at;
        engine::Quaternion facing;
    };

    engine::Routine Offer();
    void RememberStands();
    /// A destroyed vehicle of `course` is mended and put back where it stood, so the course prepared
    /// again (after a revive) can be taken from the start.
    void MendDestroyed(int course);
    void ShowCallButton(bool shown);
    void Event(const std::string& name);

    engine::RoutineHandle offer_;
    bool offering_ = false;
    std::vector<Stand> stands_;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
