/*
 * Periodically looks for things below the kill height and puts them back. Characters with a
 * Respawner go first and respawn; the remaining active rigid bodies go to the hook or are switched
 * off. CheckNow can also be called directly and leaves the timer as it is.
 */
#include "platform/kits/KillHeight.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Respawner.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

namespace {

bool Fallen(const engine::Transform& t, float height) {
    const float y = t.position().y;
    // A NaN height compares false with everything, so it needs its own test to count as fallen.
    return std::isnan(y) || y < height;
}

}  // namespace

void KillHeight::Update() {
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ < checkInterval)
        return;
    // The excess is dropped, so one long frame leads to one check, not several.
    sinceCheck_ = 0.0f;
    CheckNow();
}

int KillHeight::CheckNow() {
    int putBack = 0;
    // Characters first: respawning one takes it out of the vehicle it fell in.
    for (Respawner* respawner : engine::Object::FindObjectsOfType<Respawner>()) {
        if (!Fallen(*respawner->transform(), height))
            continue;
        engine::Debug::Log("KillHeight: " + respawner->gameObject()->name() + " fell out of the world");
        respawner->Respawn();
        ++putBack;
    }
    for (engine::Rigidbody* body : engine::Object::FindObjectsOfType<engine::Rigidbody>()) {
        engine::GameObject* go = body->gameObject();
        // Bodies on an object with a Respawner belong to the loop above, and inactive ones are
        // skipped, so a body switched off here is not counted again at the next check.
        if (!go->activeInHierarchy() || go->GetComponent<Respawner>() || !Fallen(*body->transform(), height))
            continue;
        engine::Debug::Log("KillHeight: " + go->name() + " fell out of the world");
        if (onFell)
            onFell(*go);
        else
            go->SetActive(false);
        ++putBack;
    }
    return putBack;
}

}  // namespace kits
