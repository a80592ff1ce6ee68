#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The player character's death hook. When the character's health dies it first hands the
/// death to the scene's DeadDialogAlternate, then raises StartDeathEvent, which does nothing
/// while that death is already on its way to the panel. Main thread only.
class PlayerHealth : public engine::MonoBehaviour {
public:
    /// Where the pet's ball is spawned.
    engine::Ref<engine::GameObject> BallPoint;

    void Awake() override;

    /// The death without a panel on its way: interstitial, the health death dialog, game stopped.
    void StartDeathEvent();

private:
    void OnDeath();
};

}  // namespace game
