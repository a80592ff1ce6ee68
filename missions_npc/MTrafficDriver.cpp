/*
 * Plays out the ejection of a car's occupant and resets him for reuse. OnEnable detaches him and
 * starts ActivateMe, which waits, plays the scream, switches on his colliders and agent, then
 * gives him a body and a destination. DisableMe, called by name, undoes this and parents him to
 * the controller's pool, so whatever ActivateMe switches on has to be switched off there.
 */
#include "missions_npc/MTrafficDriver.h"

#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "platform/engine/Component.h"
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

// Area mask of the walkable area only.
constexpr int kWalkable = 1;

void SetTrigger(const engine::Component& on, const char* trigger) {
    if (auto* animator = on.GetComponent<kits::Animator>())
        animator->SetTrigger(trigger);
}

}  // namespace

MTrafficDriver::MTrafficDriver() {
    RegisterMethod("DisableMe", &MTrafficDriver::DisableMe);
}

void MTrafficDriver::OnEnable() {
    transform()->SetParent(nullptr);
    SetTrigger(*this, "Exit");
    StartCoroutine(ActivateMe());
}

engine::Routine MTrafficDriver::ActivateMe() {
    co_await engine::WaitForSeconds(1.0f);
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        if (isMaleGender)
            audio->PlayMenDieAudio();
        else
            audio->PlayWomenDieAudio();
    }
    for (auto& collider : colliders) {
        if (collider)
            collider->SetEnabled(true);
    }
    if (agent)
        agent->SetEnabled(true);

    co_await engine::WaitForSeconds(2.0f);
    // One body only: a second would fight the first.
    if (!GetComponent<engine::Rigidbody>()) {
        if (auto* capsule = GetComponent<engine::CapsuleCollider>())
            capsule->SetEnabled(true);
        rigid = gameObject()->AddComponent<engine::Rigidbody>();
    }
    dest = RandomNavmeshLocation(50.0f);
    if (agent) {
        agent->speed = 1.0f;
        agent->SetDestination(dest);
    }
    Invoke("DisableMe", 10.0f);
}

engine::Vector3 MTrafficDriver::RandomNavmeshLocation(float radius) const {
    // Nothing here is random: standing at the origin with right = (1, 0, 0) and a radius of 50, he
    // gets the spot (-50, 0, 0).
    const engine::Vector3 spot = transform()->position() - transform()->right() * radius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(spot, hit, radius, kWalkable))
        return hit.position;
    return engine::Vector3::zero();
}

void MTrafficDriver::DisableMe() {
    for (auto& collider : colliders) {
        if (collider)
            collider->SetEnabled(false);
    }
    if (agent)
        agent->SetEnabled(false);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>())
        capsule->SetEnabled(false);
    // Removes the body added for the run, so the next ejection finds none and adds its own.
    engine::Object::Destroy(rigid.Get());
    SetTrigger(*this, "Driver");
    gameObject()->SetActive(false);
    // The component has to end up disabled, because the next ejection begins when enabling it runs
    // OnEnable.
    SetEnabled(false);
    // Without a controller or a pool he stays inactive and unparented.
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->trafficDriverPool)
        transform()->SetParent(gc->trafficDriverPool);
}

}  // namespace game
