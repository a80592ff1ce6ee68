/*
 * Hands the player's transform to whichever traffic and pedestrian components share this object,
 * one second after Start.
 */
#include "missions_npc/TrafficSystemPlayerHook.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/kits/PedestrianSystem.h"
#include "platform/kits/TrafficSystem.h"

namespace game {

TrafficSystemPlayerHook::TrafficSystemPlayerHook() {
    RegisterMethod("InitializeAroundPlayer", &TrafficSystemPlayerHook::InitializeAroundPlayer);
}

void TrafficSystemPlayerHook::Start() {
    Invoke("InitializeAroundPlayer", 1.0f);
}

void TrafficSystemPlayerHook::InitializeAroundPlayer() {
    MGameController* gc = MGameController::Instance.Get();
    // Without a controller or a player this stays null, and the components are still initialised
    // with it.
    engine::Transform* player = gc ? gc->player.Get() : nullptr;
    if (auto* traffic = GetComponent<kits::TrafficSystem>())
        traffic->Initialize(player);
    if (auto* pedestrians = GetComponent<kits::PedestrianSystem>())
        pedestrians->Initialize(player);
}

}  // namespace game
