/*
 * Moves an officer from his car seat into combat and fires his shots. PoliceDriver detaches and
 * enables him, and OnEnable picks the target, switches on colliders and agent and schedules the
 * combat AI. The delayed calls then place him at the stored point, wake the AI and flatten
 * animator layer 1. From there Shoot drives the fight, sharing bulletCount with the Reload
 * coroutine that refills it.
 */
#include "missions_npc/MPoliceMan.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

MPoliceMan::MPoliceMan() {
    RegisterMethod("SwitchJaspen", &MPoliceMan::SwitchJaspen);
    RegisterMethod("SetAnimatorLayer", &MPoliceMan::SetAnimatorLayer);
    RegisterMethod("UpdateSpawnPosition", &MPoliceMan::UpdateSpawnPosition);
    RegisterMethod("Shoot", &MPoliceMan::Shoot);
}

void MPoliceMan::PoliceDriver(const engine::Vector3& pos) {
    transform()->SetParent(nullptr, true);
    SetEnabled(true);
    // Kept in a field because UpdateSpawnPosition is called by name a second later and takes no
    // argument.
    p = pos;
    if (anim)
        anim->SetTrigger("Exit");
    Invoke("UpdateSpawnPosition", 1.0f);
}

void MPoliceMan::OnEnable() {
    transform()->SetParent(nullptr, true);
    MGameController* gc = MGameController::Instance.Get();
    target = gc ? gc->player : nullptr;
    engine::Debug::Log(target ? target->name() : std::string());
    // Seated, his body was off so the car could carry him; out, it can be hit.
    for (engine::Collider* c : GetComponents<engine::Collider>())
        c->SetEnabled(true);
    if (agent)
        agent->SetEnabled(true);
    Invoke("SwitchJaspen", 1.0f);
}

void MPoliceMan::UpdateSpawnPosition() {
    transform()->SetPosition(p);
    // Warp moves the agent together with the transform, so it does not go on from the old place.
    if (agent && agent->isActiveAndEnabled())
        agent->Warp(p);
}

void MPoliceMan::SwitchJaspen() {
    if (anim)
        anim->SetLayerWeight(1, 0.0f);
    SetJaspen(true);
    // The weight is set to zero again two seconds after the AI wakes, which undoes any change to
    // it in between.
    Invoke("SetAnimatorLayer", 2.0f);
}

void MPoliceMan::SetJaspen(bool on) {
    engine::Behaviour* set[] = {jaspenAISystem.Get(),        jaspenAIDetection.Get(),
                                jaspenAIInitializer.Get(),   jaspenAIBehaviors.Get(),
                                jaspenAIEventsManager.Get(), jaspenAILookAtController.Get()};
    for (engine::Behaviour* c : set) {
        if (c)
            c->SetEnabled(on);
    }
}

void MPoliceMan::SetAnimatorLayer() {
    if (anim)
        anim->SetLayerWeight(1, 0.0f);
}

void MPoliceMan::Shoot() {
    // Only frames in which Shoot is called add time. With a delay of 1 s and frames of 0.25 s, the
    // fourth call reaches 1.0 and still waits; the fifth fires.
    tempDelay += engine::Time::deltaTime();
    if (tempDelay <= shootDelay)
        return;
    tempDelay = 0.0f;
    if (muzzleFlash)
        muzzleFlash->SetActive(true);
    if (anim) {
        anim->SetBool("Walk", false);
        anim->SetBool("Shoot", true);
    }
    if (audioSource && shootClip)
        audioSource->PlayOneShot(shootClip);
    direction = transform()->forward() + engine::Vector3(engine::Random::Range(-spreadFactor, spreadFactor),
                                                         engine::Random::Range(-spreadFactor, spreadFactor),
                                                         engine::Random::Range(-spreadFactor, spreadFactor));
    ++shotsFired_;
    engine::Transform* from = shootPoint ? shootPoint.Get() : transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from->position(), direction, hit, kShotRange) && hit.collider &&
        hit.collider->CompareTag("Player")) {
        // The collider hit may sit on a child, so Health is searched up through its parents.
        if (auto* health = hit.collider->GetComponentInParent<kits::Health>())
            health->Damage(damage, gameObject());
    }
    --bulletCount;
    // A magazine of 30 reaches zero on its thirtieth shot, which hides the flash and starts the
    // reload.
    if (bulletCount > 0)
        return;
    if (muzzleFlash)
        muzzleFlash->SetActive(false);
    if (audioSource && reloadClip)
        audioSource->PlayOneShot(reloadClip);
    StartCoroutine(Reload());
}

engine::Routine MPoliceMan::Reload() {
    isReloading = true;
    co_await engine::WaitForSeconds(reloadTime);
    bulletCount = magazineSize;
    isReloading = false;
}

}  // namespace game
