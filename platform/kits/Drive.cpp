/*
 * Takes a character into a vehicle, keeps it seated and lets it out, using two linked states:
 * m_DriveState is what the animator is told, phase_ is where the walk or timeline stands. While
 * inactive, Update looks for a source and hands a button press to the locomotion. While active, it
 * walks, advances the timeline and pulls the character to the seat. Timeline events return through
 * the bus, or directly without one, to the two OnAnimator handlers, and CompleteExit closes the
 * ride. Vehicles are held as component Refs and cast back to the source interface at each use.
 */
#include "platform/kits/Drive.h"

#include <limits>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/IBikeDriveSource.h"
#include "platform/kits/IJetDriveSource.h"
#include "platform/kits/ITankDriveSource.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/kits/VirtualButton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kits {

namespace {

constexpr const char* kEnteredEvent = "OnAnimatorEnteredVehicle";
constexpr const char* kExitedEvent = "OnAnimatorExitedVehicle";
constexpr const char* kDoorEvent = "OnAnimatorOpenCloseDoor";
constexpr float kArrivalDistance = 0.05f;

IDriveSource* AsSource(engine::Component* component) {
    return dynamic_cast<IDriveSource*>(component);
}

// A cross-cast from the interface to the component implementing it, so that the source can be held
// in a Ref. Null stays null.
engine::Component* AsComponent(IDriveSource* source) {
    return dynamic_cast<engine::Component*>(source);
}

// Keeps the heading alone, so a marker tilted with its vehicle does not leave the character
// leaning.
engine::Quaternion Upright(const engine::Quaternion& rotation) {
    return engine::Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
}

}  // namespace

Drive::Drive() : Drive(kEnteredEvent, kExitedEvent) {}

Drive::Drive(std::string enteredEvent, std::string exitedEvent)
    : enteredEvent_(std::move(enteredEvent)), exitedEvent_(std::move(exitedEvent)) {}

void Drive::Awake() {
    if (auto* bus = GetComponent<CharacterEventBus>()) {
        // The handlers hold a Ref instead of a bare pointer, so an event that arrives after this
        // ability is destroyed does nothing.
        engine::Ref<Drive> self = this;
        bus->Register(enteredEvent_, this, [self] {
            if (self)
                self->OnAnimatorEnteredVehicle();
        });
        bus->Register(exitedEvent_, this, [self] {
            if (self)
                self->OnAnimatorExitedVehicle();
        });
    }
}

void Drive::Start() {
    if (abilityIndicator)
        return;
    for (VirtualButton* button : engine::Object::FindObjectsOfType<VirtualButton>(true)) {
        if (button->buttonName == PlayerInput::kAction) {
            abilityIndicator = button->gameObject();
            return;
        }
    }
}

IDriveSource* Drive::driveSource() const {
    return IsActive() ? active() : AsSource(detected_.Get());
}

IDriveSource* Drive::active() const {
    return AsSource(source_.Get());
}

// --- detection and the start location ----------------------------------------------------------

IDriveSource* Drive::FindDriveSource(engine::Collider* collider) const {
    IDriveSource* source = collider->GetComponentInParent<IDriveSource>();
    // A switched-off source takes nobody (a police car hunting the player).
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(source); behaviour && !behaviour->enabled())
        return nullptr;
    return source && Accepts(*source) ? source : nullptr;
}

bool Drive::Accepts(IDriveSource& source) const {
    return !dynamic_cast<IBikeDriveSource*>(&source) && !dynamic_cast<ITankDriveSource*>(&source) &&
           !dynamic_cast<IJetDriveSource*>(&source);
}

bool Drive::AnotherDriveActive() const {
    for (Drive* other : GetComponents<Drive>()) {
        if (other != this && other->IsActive())
            return true;
    }
    return false;
}

bool Drive::AnotherDriveNearer() const {
    for (Drive* other : GetComponents<Drive>()) {
        // The comparison is strict, so at equal distances neither drive yields and the first to
        // ask for the button gets it. The other drive's values date from its own latest Update,
        // which may be last frame's.
        if (other != this && other->couldStart_ && other->detectedDistance_ < detectedDistance_)
            return true;
    }
    return false;
}

void Drive::ForgetApproach() {
    // Cleared before the source is called, so a call back into this ability cannot report the same
    // departure twice.
    engine::Ref<engine::Component> left = approached_;
    approached_.Reset();
    if (IDriveSource* source = AsSource(left.Get()))
        source->WalkedAwayFromVehicle(gameObject());
}

IDriveSource* Drive::DetectSource() const {
    // The sphere tests colliders, but the distance compared below runs to the vehicle's transform.
    // A long vehicle touched at its bumper can therefore have a distance greater than
    // detectRadius.
    const engine::Vector3 middle = transform()->position() + engine::Vector3::up();
    IDriveSource* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    int bestId = 0;
    std::vector<engine::Collider*> found;
    engine::Physics::OverlapSphereNonAlloc(middle, detectRadius, found, engine::Physics::kAllLayers,
                                           engine::QueryTriggerInteraction::Collide);
    for (engine::Collider* c : found) {
        if (c->transform()->IsChildOf(transform()))
            continue;
        IDriveSource* source = FindDriveSource(c);
        if (!source || !source->vehicleTransform())
            continue;
        // Of sources equally near, the one of the first-made collider, whatever order they came in.
        const float d = engine::Vector3::Distance(source->vehicleTransform()->position(), middle);
        // Several colliders of one vehicle tie with each other, which lowers bestId to the
        // smallest of them: ids 12 and 7 leave 7, and an equally near vehicle with id 9 loses.
        if (d < best || (d == best && nearest && c->GetInstanceID() < bestId)) {
            best = d;
            bestId = c->GetInstanceID();
            nearest = source;
        }
    }
    // With nothing found this stays at the largest float, which can never count as nearer in
    // AnotherDriveNearer.
    const_cast<Drive*>(this)->detectedDistance_ = best;
    return nearest;
}

bool Drive::CanStartAbility() {
    if (IsActive() || AnotherDriveActive())
        return false;
    IDriveSource* source = DetectSource();
    // Must precede GetStartLocation, which overwrites approached_; the vehicle left behind would
    // otherwise not be told.
    if (approached_ && AsComponent(source) != approached_.Get())
        ForgetApproach();
    if (!source) {
        ArmLatch();
        detected_.Reset();
        return false;
    }
    // Walking from one vehicle straight to another must not keep the first one's markers.
    if (AsComponent(source) != detected_.Get())
        ArmLatch();
    detected_ = AsComponent(source);
    // More than a query: it may gather the markers and call GoingForVehicle, so the vehicle hears
    // of the character once it is in range, before any button press.
    return GetStartLocation() != nullptr;
}

AbilityStartLocation* Drive::GetStartLocation() {
    IDriveSource* source = AsSource(detected_.Get());
    if (!source)
        return nullptr;
    // While the latch is down, later frames reuse the gathered list and the vehicle is not called
    // again. ArmLatch or a finished exit raises it.
    if (isValid || GathersOnEveryRequest()) {
        startLocations.clear();
        if (engine::GameObject* vehicle = source->vehicleObject()) {
            for (AbilityStartLocation* marker : vehicle->GetComponentsInChildren<AbilityStartLocation>(true))
                startLocations.emplace_back(marker);
        }
        if (!GathersOnEveryRequest())
            isValid = false;
        approached_ = detected_;
        source->GoingForVehicle(gameObject());
    }
    // The list can outlive its markers between gatherings, so destroyed ones are passed over.
    for (auto& marker : startLocations) {
        if (marker)
            return marker;
    }
    return nullptr;
}

// --- starting ----------------------------------------------------------------------------------

void Drive::AbilityStarted() {
    OnAbilityStarting();
    IDriveSource* source = AsSource(detected_.Get());
    // Cleared without WalkedAwayFromVehicle, since this approach ends in boarding.
    approached_.Reset();
    if (LogsOverlap()) {
        engine::Debug::Log("Overlap Collider");
        engine::Debug::Log("Driving Collider OVerlap");
    }
    startLocation_ = GetStartLocation();
    // Set before ReportState and EnterVehicle, because active() reads it and the animator value
    // needs the source's AnimatorID.
    source_ = detected_;
    indicatorShown_.reset();
    // Saved before the character is hung under the vehicle; CompleteExit and AbilityStopped
    // restore it.
    previousParent_ = transform()->parent();
    if (source && source->vehicleTransform())
        transform()->SetParent(source->vehicleTransform(), true);
    m_DriveState = DriveState::Enter;
    ReportState();
    animationTime_ = 0.0f;
    seatedDoorSent_ = false;
    if (source)
        source->EnterVehicle(gameObject());
    // Going on would give a phase to an ability that has already been stopped.
    if (!IsActive())
        return;  // the source stopped us
    if (teleport) {
        if (LogsOverlap())
            engine::Debug::Log("Teleporting");
        if (IDriveSource* s = active(); s && s->DriverLocation())
            transform()->SetPositionAndRotation(s->DriverLocation()->position(),
                                                s->DriverLocation()->rotation());
        phase_ = Phase::Seated;
        // Marks the door event as sent, so a teleported character produces none.
        seatedDoorSent_ = true;
        OnAnimatorEnteredVehicle();
        return;
    }
    phase_ = Phase::WalkToStart;
}

void Drive::OnAnimatorEnteredVehicle() {
    // The timeline repeats its event every frame until the phase changes, and others can send it
    // over the bus too. This check lets it count once per boarding.
    if (!IsActive() || m_DriveState != DriveState::Enter)
        return;
    if (phase_ == Phase::EnterAnimation)
        phase_ = Phase::Seated;
    if (IDriveSource* source = active())
        source->EnteredVehicle(gameObject());
    m_DriveState = DriveState::Drive;
    ReportState();
}

// --- every frame -------------------------------------------------------------------------------

void Drive::Update() {
    const float dt = engine::Time::deltaTime();
    if (!IsActive()) {
        if (AnotherDriveActive()) {
            // The HUD's action button belongs to the ability that drives now.
            couldStart_ = false;
            // Forgetting the last value makes the next ShowIndicator call act again, whatever
            // happened to the button during the other ride.
            indicatorShown_.reset();
            return;
        }
        const bool canStart = CanStartAbility();
        // Stored before the indicator and button tests, because sibling drives read it to decide
        // who owns the button.
        couldStart_ = canStart;
        ShowIndicator(canStart);
        // ConsumeButtonDown comes last so that a drive which cannot start, or is farther away,
        // leaves the press for another.
        if (canStart && !AnotherDriveNearer() && PlayerInput::ConsumeButtonDown(PlayerInput::kAction)) {
            if (auto* loco = locomotion())
                loco->TryStartAbility(this);
        }
        return;
    }
    if (!source_) {
        // The vehicle is gone under the character: let it stand again.
        CompleteExit(true);
        return;
    }
    // A press during entering or leaving is not consumed here. With teleport the stop completes at
    // once, hence the second IsActive test.
    if (m_DriveState == DriveState::Drive && PlayerInput::ConsumeButtonDown(PlayerInput::kAction)) {
        if (auto* loco = locomotion())
            loco->TryStopAbility(this);
        if (!IsActive())
            return;
    }
    if (phase_ == Phase::WalkToStart)
        WalkToStart(dt);
    else
        AdvanceAnimation(dt);
    if (IsActive())
        UpdatePosition(dt);
}

void Drive::WalkToStart(float dt) {
    engine::Transform* t = transform();
    // Without a marker there is nowhere to walk, so entering begins on the spot; animationTime_ is
    // still 0 from AbilityStarted.
    if (!startLocation_) {
        phase_ = Phase::EnterAnimation;
        return;
    }
    const engine::Vector3 target = startLocation_->transform()->position();
    const auto* loco = locomotion();
    const float step = (loco ? loco->walkSpeed : 2.0f) * dt;
    const engine::Vector3 here = t->position();
    // The character walks on the ground: the marker's height does not keep it from arriving.
    const engine::Vector3 level{target.x, here.y, target.z};
    // Allowing a whole step avoids a last partial move. At speed 2 and 0.02 s the step is 0.04, so
    // 0.05 decides; at 0.1 s the step of 0.2 does.
    if (engine::Vector3::Distance(here, level) <= std::max(step, kArrivalDistance)) {
        // The snap also takes on the marker's height, which the level walk left out.
        t->SetPositionAndRotation(target, Upright(startLocation_->transform()->rotation()));
        phase_ = Phase::EnterAnimation;
        animationTime_ = 0.0f;
        return;
    }
    const engine::Vector3 towards = target - here;
    t->SetPosition(engine::Vector3::MoveTowards(here, level, step));
    const engine::Vector3 flat{towards.x, 0.0f, towards.z};
    // A direction of almost no length has no heading to turn to, so the old rotation stays.
    if (flat.sqrMagnitude() > 1e-6f)
        t->SetRotation(engine::Quaternion::LookRotation(flat));
}

void Drive::AdvanceAnimation(float dt) {
    auto* bus = GetComponent<CharacterEventBus>();
    const float before = animationTime_;
    animationTime_ += dt;
    // True just in the frame that passes the mark: going from 0.29 to 0.31 crosses 0.3, and the
    // next frame does not.
    auto crossed = [&](float at) { return before < at && animationTime_ >= at; };
    switch (phase_) {
        case Phase::EnterAnimation:
            if (crossed(kEnterDoorSeconds) && bus)
                bus->Execute(kDoorEvent);
            // A plain threshold, unlike the door: it holds until the handler changes the phase.
            // One long frame of 1 s sends the door event first, then the entered event.
            if (animationTime_ >= kEnteredSeconds) {
                if (bus)
                    bus->Execute(enteredEvent_);
                else
                    OnAnimatorEnteredVehicle();
            }
            break;
        case Phase::Seated:
            // The clock is not reset on seating, so the door closes 0.3 s after the entered mark.
            // A flag is used because a long frame can pass 1.1 while still in EnterAnimation, and
            // a crossing test would then miss it.
            if (!seatedDoorSent_ && animationTime_ >= kSeatedDoorSeconds) {
                seatedDoorSent_ = true;
                if (bus)
                    bus->Execute(kDoorEvent);
            }
            break;
        case Phase::ExitAnimation:
            if (crossed(kExitDoorSeconds) && bus)
                bus->Execute(kDoorEvent);
            if (animationTime_ >= kExitedSeconds) {
                if (bus)
                    bus->Execute(exitedEvent_);
                else
                    OnAnimatorExitedVehicle();
            }
            break;
        default:
            break;
    }
}

void Drive::UpdatePosition(float dt) {
    // Once the delay exceeds maxDelay, enterDelay lets the seat pull begin before the state is
    // Drive. With maxDelay 1 and frames of 0.25 s the fifth frame switches it, as 1.0 is not yet
    // greater. The timer also runs during the walk.
    if (marginDelay) {
        delay += dt;
        if (delay > maxDelay) {
            marginDelay = false;
            enterDelay = true;
            delay = 0.0f;
        }
    }
    // No pull to the seat while the character still walks to the door.
    if (teleport || phase_ == Phase::WalkToStart || !(m_DriveState == DriveState::Drive || enterDelay))
        return;
    IDriveSource* source = active();
    engine::Transform* seat = source ? source->DriverLocation() : nullptr;
    if (!seat)
        return;
    engine::Transform* t = transform();
    // Position closes in at limited speed, 0.06 per 0.02 s frame at speed 3, while rotation is
    // taken over at once.
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), seat->position(), moveSpeed * dt));
    t->SetRotation(seat->rotation());
}

// --- leaving -----------------------------------------------------------------------------------

bool Drive::OnStopRequested(bool force) {
    if (LogsStopRequest())
        engine::Debug::Log("WillTryStopAbility");
    IDriveSource* source = active();
    // The normal way out needs a marker to put the character down at. Returning false here means
    // the ability keeps running until the exit timeline ends it; true lets the caller end it now,
    // so CompleteExit is told not to.
    if (m_DriveState == DriveState::Drive && startLocation_ && source) {
        enterDelay = false;
        source->ExitVehicle(gameObject());
        marginDelay = false;
        enterDelay = false;
        m_DriveState = DriveState::Exit;
        ReportState();
        if (teleport || force) {
            CompleteExit(false);
            return true;
        }
        phase_ = Phase::ExitAnimation;
        animationTime_ = 0.0f;
        return false;
    }
    // An unforced stop is refused while entering, while already leaving, or without a start
    // location.
    if (!force)
        return false;
    // A forced stop still walks the contract to its end, so the vehicle is not left half-boarded.
    if (source && m_DriveState == DriveState::Enter)
        source->ExitVehicle(gameObject());
    CompleteExit(false);
    return true;
}

void Drive::OnAnimatorExitedVehicle() {
    if (!IsActive() || m_DriveState != DriveState::Exit)
        return;
    CompleteExit(true);
}

// Order matters: the character is placed at the marker and the source told while the references
// still exist, then it is unparented and grounded. Stopping comes last because AbilityStopped
// clears source_ and startLocation_.
void Drive::CompleteExit(bool stop) {
    PlaceAtStartLocation();
    // The state test keeps ExitedVehicle from being sent again once the exit is complete; a
    // destroyed vehicle is skipped as null.
    if (IDriveSource* source = active(); source && m_DriveState != DriveState::ExitComplete)
        source->ExitedVehicle(gameObject());
    m_DriveState = DriveState::ExitComplete;
    ReportState();
    transform()->SetParent(previousParent_, true);
    if (auto* loco = locomotion())
        loco->PlaceOnGround(transform()->position());
    if (RearmsAfterExit())
        isValid = true;
    if (stop)
        StopAbilityNow();
}

void Drive::AbilityStopped() {
    phase_ = Phase::None;
    source_.Reset();
    startLocation_.Reset();
    indicatorShown_.reset();
    // Catches a stop that did not pass through CompleteExit, so the character does not stay
    // attached to the vehicle.
    if (transform()->parent() != previousParent_.Get() && m_DriveState != DriveState::ExitComplete) {
        transform()->SetParent(previousParent_, true);
        m_DriveState = DriveState::ExitComplete;
    }
}

void Drive::PlaceAtStartLocation() {
    if (!startLocation_)
        return;
    engine::Transform* marker = startLocation_->transform();
    transform()->SetPositionAndRotation(marker->position(), Upright(marker->rotation()));
}

void Drive::ReportState() {
    auto* animator = GetComponent<Animator>();
    if (!animator)
        return;
    IDriveSource* source = active();
    // With an AnimatorID of 10 the animator reads 10 entering, 11 driving, 12 leaving and 13 when
    // done. Sources whose ids differ by less than four would share values.
    animator->SetInteger(kAnimatorParameter,
                         (source ? source->AnimatorID() : 0) + static_cast<int>(m_DriveState));
}

void Drive::ShowIndicator(bool canStart) {
    // An empty optional equals neither true nor false, so the first call after a reset always gets
    // past this test.
    if (!abilityIndicator || indicatorShown_ == canStart)
        return;
    indicatorShown_ = canStart;
    // The drives of one character share the button: one that cannot start must not hide it from
    // one that can (it would, whenever it updates after that one in the same frame).
    if (!canStart) {
        for (Drive* other : GetComponents<Drive>()) {
            if (other != this && other->couldStart_ &&
                other->abilityIndicator.Get() == abilityIndicator.Get())
                return;
        }
    }
    abilityIndicator->SetActive(canStart);
}

}  // namespace kits
