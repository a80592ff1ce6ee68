#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Ability.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/IDriveSource.h"

namespace engine {
class Collider;
}

namespace kits {

/// The character-controller package's drive ability, with the game's edits: detects a vehicle
/// whose parent chain holds a drive source, walks the character to the vehicle's start location,
/// seats it and lets it out again, calling the source in the contract's order (IDriveSource).
///
/// Animations are fixed timelines in game time: after reaching the start location the entering
/// animation sends "OnAnimatorOpenCloseDoor" at kEnterDoorSeconds and "OnAnimatorEnteredVehicle"
/// at kEnteredSeconds (then the door closes at kSeatedDoorSeconds); leaving sends the door event at
/// kExitDoorSeconds and "OnAnimatorExitedVehicle" at kExitedSeconds. The events go over the
/// character's CharacterEventBus. With `teleport` set, seating and leaving complete at once.
/// The "Action" button of PlayerInput starts the ability while it can start and asks it to stop
/// while the character drives. One drive ability runs at a time: while another one on the
/// character is active, this one cannot start.
///
/// The game's copies of the ability for bikes, tanks and flyers (BikeDrive, TankDrive,
/// JetPackDrive) derive from it and override the animator event names, the source interface they
/// accept, the start-location latch and the start hook. Main thread only.
class Drive : public Ability {
public:
    enum class DriveState { Enter = 0, Drive = 1, Exit = 2, ExitComplete = 3 };

    static constexpr float kEnterDoorSeconds = 0.3f;
    static constexpr float kEnteredSeconds = 0.8f;
    static constexpr float kSeatedDoorSeconds = 1.1f;
    static constexpr float kExitDoorSeconds = 0.2f;
    static constexpr float kExitedSeconds = 0.7f;
    /// Integer parameter of the character's animator: the source's AnimatorID plus the drive state.
    static constexpr const char* kAnimatorParameter = "AbilityIntData";

    Drive();
    /// A copy answering `enteredEvent` and `exitedEvent` instead of the car's events.
    Drive(std::string enteredEvent, std::string exitedEvent);

    // --- the package's settings ------------------------------------------------------------------
    /// Seat and unseat at once, without walking or animations.
    bool teleport = false;
    /// Metres around the character's middle in which a vehicle's colliders are detected.
    float detectRadius = 2.5f;
    /// Speed of the pull toward the seat, in metres per second.
    float moveSpeed = 3.0f;
    /// HUD object shown while the ability can start; when empty at start, the HUD's VirtualButton of
    /// "Action" (active or not) is taken.
    engine::Ref<engine::GameObject> abilityIndicator;

    // --- the game's edits ------------------------------------------------------------------------
    std::vector<engine::Ref<AbilityStartLocation>> startLocations;
    /// The next start-location request gathers the markers and calls GoingForVehicle.
    bool isValid = true;
    bool marginDelay = false;
    bool enterDelay = false;
    float delay = 0.0f;
    float maxDelay = 1.0f;

    [[nodiscard]] DriveState driveState() const { return m_DriveState; }
    /// The source being driven, or the one in range while inactive; null when none.
    [[nodiscard]] IDriveSource* driveSource() const;

    /// A vehicle with a drive source and a start location is in range (the package's test).
    [[nodiscard]] bool CanStartAbility() override;
    [[nodiscard]] bool BlocksMovement() const override { return true; }
    /// The start-location request: the first marker under the detected vehicle, or null.
    AbilityStartLocation* GetStartLocation();

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The animator events this ability answers.
    [[nodiscard]] const std::string& enteredEventName() const { return enteredEvent_; }
    [[nodiscard]] const std::string& exitedEventName() const { return exitedEvent_; }

protected:
    void AbilityStarted() override;
    bool OnStopRequested(bool force) override;
    void AbilityStopped() override;
    /// The drive source this copy of the ability accepts above `collider`, or null.
    [[nodiscard]] virtual IDriveSource* FindDriveSource(engine::Collider* collider) const;
    /// Whether this copy drives `source`: the car ability takes every source that is not a bike,
    /// tank or flyer source.
    [[nodiscard]] virtual bool Accepts(IDriveSource& source) const;
    /// The package's test said the ability cannot start: arm the start-location latch.
    virtual void ArmLatch() { isValid = true; }
    /// Gather the markers and call GoingForVehicle on every start-location request (bike and flyer
    /// copies), not only on the first one after the latch was armed.
    [[nodiscard]] virtual bool GathersOnEveryRequest() const { return false; }
    /// Runs first when the ability starts (the copies set marginDelay here).
    virtual void OnAbilityStarting() {}
    /// Re-arm the latch once the character has left the vehicle.
    [[nodiscard]] virtual bool RearmsAfterExit() const { return true; }
    /// Log "WillTryStopAbility" on a stop request.
    [[nodiscard]] virtual bool LogsStopRequest() const { return true; }
    /// Log the collider-overlap test and teleporting when the ability starts.
    [[nodiscard]] virtual bool LogsOverlap() const { return false; }

private:
    [[nodiscard]] bool AnotherDriveActive() const;
    /// Another drive ability on the character can start for a nearer vehicle: the press is its.
    [[nodiscard]] bool AnotherDriveNearer() const;
    /// The character went out of range of the vehicle it went for: tell that vehicle.
    void ForgetApproach();

    enum class Phase { None, WalkToStart, EnterAnimation, Seated, ExitAnimation };

    [[nodiscard]] IDriveSource* DetectSource() const;
    [[nodiscard]] IDriveSource* active() const;
    void OnAnimatorEnteredVehicle();
    void OnAnimatorExitedVehicle();
    /// ExitedVehicle and everything after it; `stop` ends the ability too.
    void CompleteExit(bool stop);
    void UpdatePosition(float dt);
    void WalkToStart(float dt);
    void AdvanceAnimation(float dt);
    void PlaceAtStartLocation();
    void ReportState();
    void ShowIndicator(bool canStart);

    DriveState m_DriveState = DriveState::ExitComplete;
    Phase phase_ = Phase::None;
    float animationTime_ = 0.0f;
    bool seatedDoorSent_ = false;
    engine::Ref<engine::Component> source_;      // the source driven
    engine::Ref<engine::Component> detected_;    // the source in range while inactive
    engine::Ref<engine::Component> approached_;  // GoingForVehicle was called and not undone
    float detectedDistance_ = 0.0f;
    bool couldStart_ = false;
    std::string enteredEvent_;
    std::string exitedEvent_;
    engine::Ref<AbilityStartLocation> startLocation_;
    engine::Ref<engine::Transform> previousParent_;
    std::optional<bool> indicatorShown_;
};

}  // namespace kits
