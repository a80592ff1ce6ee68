#include "platform/kits/UltimateCharacterLocomotion.h"

#include <algorithm>

#include "platform/kits/Ability.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kits {

namespace {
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
    active_ = false;
    AbilityStopped();
}

// --- walking -----------------------------------------------------------------------------------

bool UltimateCharacterLocomotion::SetDestination(const engine::Vector3& point) {
    if (MovementBlocked())
        return false;
    destination_ = point;
    hasDestination_ = true;
    return true;
}

void UltimateCharacterLocomotion::Update() {
    moving_ = false;
    if (!hasDestination_)
        return;
    if (MovementBlocked()) {
        hasDestination_ = false;
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 here = t->position();
    engine::Vector3 flat{destination_.x - here.x, 0.0f, destination_.z - here.z};
    const float left = flat.magnitude();
    const float step = walkSpeed * engine::Time::deltaTime();
    engine::Vector3 next = here;
    if (left <= step || left <= kArrivalDistance) {
        next.x = destination_.x;
        next.z = destination_.z;
        hasDestination_ = false;
    } else {
        next = here + flat / left * step;
        t->SetRotation(engine::Quaternion::LookRotation(flat));
    }
    moving_ = step > 0.0f;
    PlaceOnGround(next);
}

void UltimateCharacterLocomotion::PlaceOnGround(const engine::Vector3& position) {
    float groundY = position.y;
    engine::Vector3 at = position;
    if (FindGround(position, groundY))
        at.y = groundY;
    transform()->SetPosition(at);
}

bool UltimateCharacterLocomotion::FindGround(const engine::Vector3& position, float& groundY) const {
    const engine::Vector3 origin = position + engine::Vector3::up() * groundProbeHeight;
    auto hits = engine::Physics::RaycastAll(
        origin, engine::Vector3::down(), groundProbeHeight + groundProbeDepth,
        engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    for (const auto& hit : hits) {
        if (!hit.collider || IgnoresCollider(hit.collider))
            continue;
        groundY = hit.point.y;
        return true;
    }
    return false;
}

// --- abilities ---------------------------------------------------------------------------------

bool UltimateCharacterLocomotion::TryStartAbility(Ability* ability) {
    if (!ability || ability->IsActive() || !ability->isActiveAndEnabled() || !ability->CanStartAbility())
        return false;
    ability->active_ = true;
    if (ability->BlocksMovement())
        hasDestination_ = false;
    ability->AbilityStarted();
    return true;
}

bool UltimateCharacterLocomotion::TryStopAbility(Ability* ability, bool force) {
    if (!ability || !ability->IsActive())
        return false;
    if (!ability->OnStopRequested(force) && !force)
        return false;
    ability->StopAbilityNow();
    return true;
}

void UltimateCharacterLocomotion::stopallabilities() {
    for (Ability* ability : GetComponents<Ability>()) {
        if (ability->IsActive())
            TryStopAbility(ability, false);
    }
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
        if (c && !IgnoresCollider(c))
            ignoredColliders_.push_back(c);
    }
}

void UltimateCharacterLocomotion::RemoveIgnoredColliders(
    const std::vector<engine::Ref<engine::Collider>>& list) {
    std::erase_if(ignoredColliders_, [&](const engine::Ref<engine::Collider>& c) {
        return !c || std::any_of(list.begin(), list.end(), [&](const auto& r) { return r == c; });
    });
}

bool UltimateCharacterLocomotion::IgnoresCollider(const engine::Collider* collider) const {
    if (collider->transform()->IsChildOf(transform()))
        return true;
    return std::any_of(ignoredColliders_.begin(), ignoredColliders_.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return c == collider; });
}

}  // namespace kits
