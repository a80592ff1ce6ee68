#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// A camera that previews an objective: it jumps to `camPosition`, bobs between there and the
/// height `upValue` and keeps looking at `target`. Main thread only.
class MObjectiveCamera : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> camPosition;
    float upValue = 10.0f;
    float time = 5.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetTarget(engine::Transform* t, engine::Transform* p) {
        target = t;
        camPosition = p;
    }
};

}  // namespace game
