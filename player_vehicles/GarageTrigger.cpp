#include "player_vehicles/GarageTrigger.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/physics/Collider.h"

namespace game {

GarageTrigger::GarageTrigger() {
    RegisterMethod("FindPlayer", &GarageTrigger::FindPlayer);
    RegisterMethod("Reactivate", &GarageTrigger::Reactivate);
    RegisterMethod("Yes", &GarageTrigger::Yes);
    RegisterMethod("No", &GarageTrigger::No);
}

void GarageTrigger::Start() {
    Invoke("FindPlayer", kFindPlayerDelay);
}

void GarageTrigger::FindPlayer() {
    // Vehicles and passers-by carry a health too; the character's is the one beside a locomotion.
    for (kits::Health* health : engine::Object::FindObjectsOfType<kits::Health>()) {
        if (health->GetComponent<kits::UltimateCharacterLocomotion>()) {
            player = health->gameObject();
            return;
        }
    }
}

void GarageTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != Tag)
        return;
    TriggerCar = other->gameObject();
    if (GaragePanel)
        GaragePanel->SetActive(true);
}

void GarageTrigger::Yes() {
    if (!player)
        FindPlayer();  // asked before the search ran, or the character was replaced since
    if (player) {
        if (auto* locomotion = player->GetComponent<kits::UltimateCharacterLocomotion>())
            locomotion->StopAllAbilities(true);
    }
    if (GaragePanel)
        GaragePanel->SetActive(false);
    if (Custscene)
        Custscene->SetActive(true);
    engine::Debug::LogError("Garage Trigger");
}

void GarageTrigger::No() {
    if (GaragePanel)
        GaragePanel->SetActive(false);
    // Delayed calls run on while the object is off, so the trigger brings itself back.
    Invoke("Reactivate", kDeclinedSeconds);
    gameObject()->SetActive(false);
}

void GarageTrigger::Reactivate() {
    gameObject()->SetActive(true);
}

}  // namespace game
