/*
 * Holds helpers for drive sources: finding the action button's badge, switching collisions between
 * a vehicle and a character, stopping the character's abilities, and holding spawn points.
 * PointHold marks a point as taken by turning its sphere collider off and frees it by turning it
 * on. Its pending queue remembers captured points, so a new reservation can be made before the old
 * one is released.
 */
#include "player_vehicles/DriveSourceParts.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Ability.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace game {

engine::GameObject* DriveSourceParts::Badge() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->ActionBtn)
        return nullptr;
    // The badge is the first child of the button's first child, so reordering that hierarchy
    // changes what is returned.
    engine::Transform* first = gc->ActionBtn->transform()->GetChild(0);
    engine::Transform* badge = first ? first->GetChild(0) : nullptr;
    return badge ? badge->gameObject() : nullptr;
}

void DriveSourceParts::IgnoreCharacter(const std::vector<engine::Ref<engine::Collider>>& mine,
                                       engine::GameObject* character, bool ignore) {
    if (!character)
        return;
    auto* loco = character->GetComponent<kits::UltimateCharacterLocomotion>();
    // Without a locomotion component the character's colliders are gathered from its children,
    // inactive ones included.
    const auto theirs = loco ? loco->colliders() : character->GetComponentsInChildren<engine::Collider>(true);
    // Each pair is set separately: 3 vehicle colliders and 4 character colliders make 12 calls.
    // Calling again with `ignore` false undoes them.
    for (auto& collider : mine) {
        for (engine::Collider* other : theirs)
            engine::Physics::IgnoreCollision(collider, other, ignore);
    }
    if (!loco)
        return;
    if (ignore)
        loco->AddIgnoredColliders(mine);
    else
        loco->RemoveIgnoredColliders(mine);
}

void DriveSourceParts::StopAllAbilitiesNow(engine::GameObject* character) {
    if (!character)
        return;
    auto* loco = character->GetComponent<kits::UltimateCharacterLocomotion>();
    if (!loco)
        return;
    // Stopping abilities can run code that destroys the character, so a Ref is kept to notice that
    // before the pointer is used again.
    const engine::Ref<kits::UltimateCharacterLocomotion> held = loco;
    loco->stopallabilities();
    if (!held)
        return;
    for (kits::Ability* ability : loco->GetComponents<kits::Ability>()) {
        // Second round for abilities still active after the general stop; the flag passed here is
        // true.
        if (ability->IsActive())
            loco->TryStopAbility(ability, true);
    }
}

void DriveSourceParts::SetPointCollider(engine::Transform* point, bool enabled) {
    if (!point)
        return;
    // Overlap queries do not return a disabled collider, so a held point is not found as free.
    if (auto* sphere = point->gameObject()->GetComponent<engine::SphereCollider>())
        sphere->SetEnabled(enabled);
}

void DriveSourceParts::PointHold::Reserve(engine::Ref<engine::Transform>& reservedPos,
                                          engine::Transform* point) {
    reservedPos = point;
    SetPointCollider(point, false);
}

bool DriveSourceParts::PointHold::Capture(const engine::Ref<engine::Transform>& reservedPos) {
    if (!reservedPos)
        return false;
    // Copies the point into the queue and leaves reservedPos as it is. False means there was
    // nothing to capture.
    pending.push_back(reservedPos);
    return true;
}

void DriveSourceParts::PointHold::Release(engine::Ref<engine::Transform>& reservedPos) {
    engine::Ref<engine::Transform> point = reservedPos;
    // The oldest captured point goes first; with none captured, the current reservation is freed.
    if (!pending.empty()) {
        point = pending.front();
        pending.erase(pending.begin());
    }
    SetPointCollider(point, true);
    // Cleared only if it is the point just freed. Reserve A, capture, reserve B, release: A's
    // collider comes back on and B stays reserved.
    if (reservedPos == point)
        reservedPos.Reset();
}

}  // namespace game
