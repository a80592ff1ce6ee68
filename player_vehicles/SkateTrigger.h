#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// A skateboard lying in the world: while the player stands at it the skate button and hint show
/// and the scene controller knows the board is in reach. Main thread only.
class SkateTrigger : public engine::MonoBehaviour {
public:
    /// The HUD button that steps on the board.
    engine::Ref<engine::GameObject> SkateButton;

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
