#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

class MEnemyAI;

/// The sight of a mission enemy, four looks a second at the player: seen in the band at its
/// side it attacks; a sight line broken while attacking sends it chasing.
class MEnemyFOV : public engine::MonoBehaviour {
public:
    engine::Ref<MEnemyAI> enemyAI;
    /// The sight ray hits only colliders on these layers.
    int ignoreMask = engine::LayerMask::kDefaultRaycastLayers;

    void OnEnable() override;
    /// One look (the routine calls it every 0.25 s).
    void Look();

    /// Angle in degrees between `forward` and the way to `point`; 0 when either is degenerate.
    static float SightAngle(const engine::Vector3& forward, const engine::Vector3& toPoint);
    /// The band a sight notices in: strictly between 60 and 120 degrees off its forward.
    static bool InBand(float angle);

private:
    engine::Routine Watch();
};

}  // namespace game
