#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/LoopPath.h"

namespace kits {

class Pedestrian;
class PedestrianPath;

/// The pedestrian side of the traffic and pedestrian package: once initialised around the player,
/// its pedestrians walk the pavement loops, and every `checkInterval` seconds (game time) those
/// farther than `despawnRadius` from the player are brought back onto a pavement near the player
/// (within `spawnRadius`, never nearer than `minSpawnDistance`). A pedestrian that fell lies for
/// `lieSeconds`, then the system stands it up again on a pavement out of the player's sight: behind
/// him (outside `sightAngle` of where he faces) or farther than `sightDistance`, so the crowd keeps
/// its count. Main thread only.
class PedestrianSystem : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<PedestrianPath>> paths;
    std::vector<engine::Ref<Pedestrian>> pedestrians;
    float spawnRadius = 60.0f;
    float minSpawnDistance = 12.0f;
    float despawnRadius = 90.0f;
    float checkInterval = 1.0f;
    float lieSeconds = 5.0f;
    /// Half the angle of the player's view (degrees) and how far he sees people (metres).
    float sightAngle = 60.0f;
    float sightDistance = 40.0f;

    /// Starts the pedestrians around `player`. A null player is refused with a logged warning and
    /// nobody walks.
    void Initialize(engine::Transform* player);
    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] engine::Transform* player() const { return player_.Get(); }

    void Update() override;
    /// Whether the player could see someone standing at `point`.
    [[nodiscard]] bool InSight(const engine::Vector3& point) const;

private:
    void BringBackFarOnes();
    bool PlaceNearPlayer(Pedestrian& pedestrian, int index);
    void BringBackFallenOnes();
    bool PlaceOutOfSight(Pedestrian& pedestrian, int index);

    engine::Ref<engine::Transform> player_;
    bool initialized_ = false;
    float sinceCheck_ = 0.0f;
    std::vector<std::shared_ptr<const LoopPath>> loops_;
};

}  // namespace kits
