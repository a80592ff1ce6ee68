#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// Template names of the police.
struct PoliceTemplateNames {
    static constexpr const char* kPoliceCar = "PoliceCar";
    static constexpr const char* kOfficer = "PoliceOfficer";
    static constexpr const char* kOfficer2 = "PoliceOfficer (2)";
};

/// The police's layers: the spawn points' colliders.
struct PoliceLayers {
    static constexpr int kSpawnPoints = 17;
};

/// Registers the police car and officer templates and the officers' gun sounds.
void RegisterPoliceContent();

/// Makes `root` a police officer tagged "Jaspen AI": a kinematic capsule (off while seated), a
/// navigation agent, the NPC combat AI (off) with its attack event bound to `Shoot` and its death
/// event to the pooler, the gun's muzzle and sounds, and MPoliceMan (off until he gets out).
void BuildOfficer(engine::GameObject& root);

/// The open world's police: the controller with its stars, escape distances, spawn points and
/// escape marker, the busted bar on the HUD's busted panel, the officers waiting in the police
/// driver pool and the templates the hub and the car drive source read.
void BuildOpenWorldPolice(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
