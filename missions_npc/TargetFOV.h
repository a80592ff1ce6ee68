#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

class MTargetEnemeyAI;

/// The sight of a mission target, one look a second: once it sees the player at its side it
/// runs for good and stops looking.
class TargetFOV : public engine::MonoBehaviour {
public:
    engine::Ref<MTargetEnemeyAI> enemyAI;
    int ignoreMask = engine::LayerMask::kDefaultRaycastLayers;

    void OnEnable() override;
    /// One look; true when the target noticed the player.
    bool Look();

private:
    engine::Routine Watch();
};

}  // namespace game
