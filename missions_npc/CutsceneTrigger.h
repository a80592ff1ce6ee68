#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

class RescueGF;

/// On the way into the last mission house: the first player or traffic car through it plays the
/// level's cut-scene, at most once per run of the game.
class CutsceneTrigger : public engine::MonoBehaviour {
public:
    engine::Ref<RescueGF> MissionParent;
    /// The cut-scene has played in this run (it lasts across scene loads).
    static inline bool cutScenePlayed = false;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    static inline engine::ResetHook resetPlayed{[] { cutScenePlayed = false; }};
};

}  // namespace game
