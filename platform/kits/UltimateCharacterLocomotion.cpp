/*
 * Walks a character to a destination and starts and stops its abilities. SetDestination only
 * records the goal; each FixedUpdate turns it into a horizontal step, lets the motor resolve that
 * step against colliders, and writes the result to the transform. An active ability that blocks
 * movement cancels the walk, and so does death. stuckTime_ adds up the time spent without getting
 * closer.
 */
#include "platform/kits/UltimateCharacterLocomotion.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Ability.h"
#include "platform/kits/Animator.h"
#include "platform/kits/Health.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kits {

namespace {
// Horizontal distance that counts as near enough when a step both starts and ends within it.
constexpr float kArrivalDistance = 0.05f;
}

UltimateCharacterLocomotion::UltimateCharacterLocomotion() {
    RegisterMethod("stopallabilities", &UltimateCharacterLocomotion::stopallabilities);
}

UltimateCharacterLocomotion* Ability::locomotion() const {
    return GetComponent<UltimateCharacterLocomotion>();
}

void Ability::StopAbilityNow() {
    if (!active_)
        return;
    // Cleared before the notification, so a nested stop from AbilityStopped returns at the check
    // above.
    active_ = false;
    AbilityStopped();
}

// --- walking -----------------------------------------------------------------------------------

bool UltimateCharacterLocomotion::SetDestination(const engine::Vector3& point) {
    // A refused request leaves an earlier destination untouched.
    if (MovementBlocked() || isDead())
        return false;
    destination_ = point;
    hasDestination_ = true;
    return true;
}

void UltimateCharacterLocomotion::Awake() {
    // The filter asks this component at the time of the query, so later changes to the ignore list
    // apply without setting it again.
    motor_.ignores = [this](const engine::Collider* c) { return IgnoresCollider(c); };
}

// Runs in every unblocked FixedUpdate, so changes to the capsule or the settings take effect on
// the next step. Without a capsule the default shape is kept.
void UltimateCharacterLocomotion::Configure() {
    CharacterMotor::Shape shape;
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
        shape.radius = capsule->radius();
        // A capsule cannot be shorter than its two end caps: radius 0.5 with height 0.8 gives 1.0.
        shape.height = std::max(capsule->height(), 2.0f * capsule->radius());
    }
    CharacterMotor::Settings settings;
    settings.stepHeight = stepHeight;
    settings.slopeLimit = slopeLimit;
    settings.layerMask = collisionLayers;
    motor_.Configure(shape, settings);
}

void UltimateCharacterLocomotion::Stop() {
    hasDestination_ = false;
    stuckTime_ = 0.0f;
    motor_.Reset();
}

void UltimateCharacterLocomotion::ShowMoving() {
    // Writes the parameter only when it differs. moving_ has to be up to date before the call.
    if (auto* animator = GetComponent<Animator>(); animator && animator->GetBool("Moving") != moving_)
        animator->SetBool("Moving", moving_);
}

void UltimateCharacterLocomotion::FixedUpdate() {
    moving_ = false;
    // While blocked, the motor does not run and no position is written here. The destination is
    // dropped, so the walk does not resume when the ability ends.
    if (MovementBlocked()) {
        hasDestination_ = false;
        stuckTime_ = 0.0f;
        motor_.Reset();
        ShowMoving();
        return;
    }
    // A dead character stops where he fell (he still falls if he died in the air).
    if (hasDestination_ && isDead())
        hasDestination_ = false;
    Configure();
    engine::Transform* t = transform();
    const engine::Vector3 here = t->position();
    const float dt = engine::Time::fixedDeltaTime();
    // Stays zero without a destination, yet Move is still called so that an idle or dead character
    // can fall.
    engine::Vector3 step{};
    float left = 0.0f;
    if (hasDestination_) {
        // Height is left out: the destination's y has no effect on the walk.
        const engine::Vector3 flat{destination_.x - here.x, 0.0f, destination_.z - here.z};
        left = flat.magnitude();
        const float reach = walkSpeed * dt;
        // With a speed of 2 and a dt of 0.02, reach is 0.04: a target 1 away gives a step of 0.04,
        // one 0.03 away is stepped onto exactly. The first case also avoids dividing by zero on
        // the spot.
        step = left <= reach ? flat : flat / left * reach;
        // A very short vector gives no steady direction to face.
        if (left > kArrivalDistance)
            t->SetRotation(engine::Quaternion::LookRotation(flat));
    }
    const CharacterMotor::Result r = motor_.Move(here, step, dt);
    t->SetPosition(r.feet);
    // Judged by the distance really covered, so pushing against a wall counts as standing and
    // falling counts as moving.
    moving_ = (r.feet - here).sqrMagnitude() > 1e-8f;
    ShowMoving();
    if (!hasDestination_) {
        stuckTime_ = 0.0f;
        return;
    }
    // Measured from where the motor put him, while left is the distance before the step. Going
    // from 0.06 to 0.04 earns another try; going from 0.04 to 0.03 is arrival.
    const float after =
        engine::Vector3{destination_.x - r.feet.x, 0.0f, destination_.z - r.feet.z}.magnitude();
    // There, or as near as it gets: a step that ends within reach but not on the spot (it slid
    // along something) tries once more from there.
    if (after < 1e-3f || (after <= kArrivalDistance && left <= kArrivalDistance)) {
        hasDestination_ = false;
        stuckTime_ = 0.0f;
    } else if (left - after < 0.1f * walkSpeed * dt) {
        // Less than a tenth of a full step closer counts as no progress: under 0.004 when the full
        // step is 0.04.
        stuckTime_ += dt;  // blocked, or sliding along a wall without getting closer
    } else {
        stuckTime_ = 0.0f;
    }
}

// Keeps the given height if no ground is found. The motor is reset after the jump, so it does not
// carry on from the old place.
void UltimateCharacterLocomotion::PlaceOnGround(const engine::Vector3& position) {
    engine::Vector3 at = position;
    float groundY = 0.0f;
    if (motor_.GroundUnder(position, stepHeight, stepHeight, groundY))
        at.y = groundY;
    transform()->SetPosition(at);
    motor_.Reset();
}

// --- abilities ---------------------------------------------------------------------------------

bool UltimateCharacterLocomotion::TryStartAbility(Ability* ability) {
    // CanStartAbility is asked last, once all the general conditions hold.
    if (!ability || ability->IsActive() || !ability->isActiveAndEnabled() || isDead() ||
        !ability->CanStartAbility())
        return false;
    // Set before AbilityStarted, so the ability already counts as active there and cannot be
    // started twice.
    ability->active_ = true;
    if (ability->BlocksMovement())
        hasDestination_ = false;
    ability->AbilityStarted();
    return true;
}

bool UltimateCharacterLocomotion::TryStopAbility(Ability* ability, bool force) {
    if (!ability || !ability->IsActive())
        return false;
    // The ability is asked even when forced; force only overrides its refusal.
    if (!ability->OnStopRequested(force) && !force)
        return false;
    ability->StopAbilityNow();
    return true;
}

void UltimateCharacterLocomotion::stopallabilities() {
    StopAllAbilities(false);
}

void UltimateCharacterLocomotion::StopAllAbilities(bool force) {
    for (Ability* ability : GetComponents<Ability>()) {
        // Checked at its turn, since stopping one ability may have ended another.
        if (ability->IsActive())
            TryStopAbility(ability, force);
    }
}

bool UltimateCharacterLocomotion::isDead() const {
    // A character without a Health component never counts as dead.
    const Health* health = GetComponent<Health>();
    return health && !health->IsAlive();
}

bool UltimateCharacterLocomotion::MovementBlocked() const {
    for (Ability* ability : GetComponents<Ability>()) {
        if (ability->IsActive() && ability->BlocksMovement())
            return true;
    }
    return false;
}

// --- colliders ---------------------------------------------------------------------------------

std::vector<engine::Collider*> UltimateCharacterLocomotion::colliders() const {
    return GetComponentsInChildren<engine::Collider>(true);
}

void UltimateCharacterLocomotion::AddIgnoredColliders(
    const std::vector<engine::Ref<engine::Collider>>& list) {
    for (const auto& c : list) {
        // Empty references, duplicates and the character's own colliders are not stored.
        if (c && !IgnoresCollider(c))
            ignoredColliders_.push_back(c);
    }
}

void UltimateCharacterLocomotion::RemoveIgnoredColliders(
    const std::vector<engine::Ref<engine::Collider>>& list) {
    // References to destroyed colliders are dropped along with the listed ones.
    std::erase_if(ignoredColliders_, [&](const engine::Ref<engine::Collider>& c) {
        return !c || std::any_of(list.begin(), list.end(), [&](const auto& r) { return r == c; });
    });
}

bool UltimateCharacterLocomotion::IgnoresCollider(const engine::Collider* collider) const {
    // Colliders below this transform are ignored without being listed, so the character does not
    // block himself. The collider must not be null.
    if (collider->transform()->IsChildOf(transform()))
        return true;
    return std::any_of(ignoredColliders_.begin(), ignoredColliders_.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return c == collider; });
}

}  // namespace kits
