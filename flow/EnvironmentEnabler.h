#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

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
