#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// On a cut-scene: the player's camera and canvas are put away while it plays.
class ForTimeline : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> PlayerCam;
    engine::Ref<engine::GameObject> PlayerCan;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);
};

}  // namespace game
