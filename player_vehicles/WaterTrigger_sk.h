#pragma once

#include "platform/engine/CachedComponent.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/BoxCollider.h"

namespace game {

/// A water volume whose own box collider is switched on again every physics step, whatever
/// switched it off. Main thread only.
class WaterTrigger_sk : public engine::MonoBehaviour {
public:
    void FixedUpdate() override;

private:
    engine::CachedComponent<engine::BoxCollider> box_;
};

}  // namespace game
