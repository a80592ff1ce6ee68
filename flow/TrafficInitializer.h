#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Starts the traffic 2.5 s and the pedestrians 5 s after the open world starts.
class TrafficInitializer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Plenx_Prefab;
    engine::Ref<engine::GameObject> Plenx_Pedestrain;

    void Start() override;

private:
    engine::Routine Stage();
};

}  // namespace game
