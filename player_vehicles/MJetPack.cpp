/*
 * Only writes a log line when a tagged player enters the trigger; it starts no boarding.
 */
#include "player_vehicles/MJetPack.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace game {

void MJetPack::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->tag() == "Player")
        engine::Debug::Log("Player   " + other->gameObject()->name());
}

}  // namespace game
