#pragma once

#include <functional>
#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vector3.h"

namespace engine {
class NavMeshAgent;
}

namespace game {
class MEnemyAI;
}

namespace content {

/// Makes `go` a person of the missions: a capsule on a kinematic body, an animator and a model.
void MakeMissionPerson(engine::GameObject& go, const std::string& tag);
/// A new person at `at` under `parent`.
engine::GameObject* MissionPerson(const std::string& name, engine::GameObject* parent,
                                  const engine::Vector3& at, const std::string& tag);
/// A walker's navigation agent on `go`.
engine::NavMeshAgent* MissionWalker(engine::GameObject* go);
/// What the sights see: the player on foot or in his vehicle, and what stands between.
int MissionSightMask();
/// Arms the person `go` as a gunman: the enemy AI on its agent (a story level's man when
/// `storyEnemy`), a gun, a sight that sees all round and an enemy marker on the radar.
game::MEnemyAI* ArmGunman(engine::GameObject* go, bool storyEnemy);
/// The gunman's death: his AI and sight stop.
std::function<void()> StopGunman(game::MEnemyAI* ai);
/// Gives `body` health that, at its death, runs `stop`, takes it off the radar and out of the way
/// (colliders off; the body goes 3 s later), then runs `counted`.
void OnMissionDeath(engine::GameObject* body, std::function<void()> stop, std::function<void()> counted);

}  // namespace content
