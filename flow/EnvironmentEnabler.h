#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Switches on the city environment and the scene-start overlay when the open world starts,
/// asking for an interstitial on the way in.
class EnvironmentEnabler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Environment;
    engine::Ref<engine::GameObject> SceneStartLoading;

    void Start() override;
};

}  // namespace game
