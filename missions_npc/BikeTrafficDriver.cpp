/*
 * Lets a traffic bike's rider get off and run away, then returns him to a pool. Enabling the
 * component moves him beside the bike, detaches him and picks a destination; a frame later
 * ActivateMe turns on his collider and agent and schedules DisableMe, which reverses this after
 * ten seconds.
 */
#include "missions_npc/BikeTrafficDriver.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"

namespace game {

namespace {

constexpr int kWalkable = 1;
constexpr float kSideOffset = 350.0f;

}  // namespace

BikeTrafficDriver::BikeTrafficDriver() {
    RegisterMethod("DisableMe", &BikeTrafficDriver::DisableMe);
}

void BikeTrafficDriver::OnEnable() {
    // A rider that is not seated on a bike has no bike to step away from: he runs from where he is.
    if (engine::Transform* parent = transform()->parent()) {
        engine::Debug::Log(parent->name());
        if (engine::Transform* start = parent->Find("AbilityStartLocation"))
            transform()->SetPosition(start->position());
        else
            engine::Debug::LogWarning("BikeTrafficDriver: '" + parent->name() +
                                      "' has no AbilityStartLocation");
    }
    // Detached only after the parent has been searched for the start location; from here the bike
    // no longer carries him along.
    transform()->SetParent(nullptr);
    // Chosen after the move, because the search is measured from his current position.
    dest = RandomNavmeshLocation(350.0f);
    if (auto* animator = GetComponent<kits::Animator>())
        animator->SetTrigger("Exit");
    StartCoroutine(ActivateMe());
}

engine::Routine BikeTrafficDriver::ActivateMe() {
    co_await engine::NextFrame();
    if (auto* capsule = GetComponent<engine::CapsuleCollider>())
        capsule->SetEnabled(true);
    // The field is set here only when a body is added; one already on the rider is left alone.
    if (!GetComponent<engine::Rigidbody>())
        rigid = gameObject()->AddComponent<engine::Rigidbody>();
    if (agent) {
        agent->SetEnabled(true);
        agent->speed = 5.0f;
        agent->SetDestination(dest);
    }
    Invoke("DisableMe", 10.0f);
}

engine::Vector3 BikeTrafficDriver::RandomNavmeshLocation(float radius) const {
    // The search centre lies 350 units to his left, and the nearest walkable point within the
    // radius of it is taken.
    const engine::Vector3 spot = transform()->position() - transform()->right() * kSideOffset;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(spot, hit, radius, kWalkable))
        return hit.position;
    // With no walkable point in range he heads for the world origin.
    return engine::Vector3::zero();
}

void BikeTrafficDriver::DisableMe() {
    if (agent)
        agent->SetEnabled(false);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>())
        capsule->SetEnabled(false);
    // Removes the body held in the field, so that the next run can add a fresh one.
    engine::Object::Destroy(rigid.Get());
    if (auto* animator = GetComponent<kits::Animator>())
        animator->SetTrigger("Driver");
    gameObject()->SetActive(false);
    // With the component off too, activating the object again does not by itself start another
    // run.
    SetEnabled(false);
    // Without a controller or pool he stays inactive and unparented.
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->bikeTrafficDriverPool)
        transform()->SetParent(gc->bikeTrafficDriverPool);
}

}  // namespace game
