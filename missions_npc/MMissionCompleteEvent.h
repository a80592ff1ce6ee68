#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// An objective marker that completes the mission: it points the player to itself with a
/// screen indicator and destroys itself when the mission fails or is restarted. Main thread only.
class MMissionCompleteEvent : public engine::MonoBehaviour {
public:
    MMissionCompleteEvent();

    void OnEnable() override;
    void OnDisable() override;

    /// Bound in the scene: the objective is reached.
    void MissionDone();
    void DestroyMe();
};

}  // namespace game
