#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Marks an object of the scene; it has no behaviour.
class MissionFailed : public engine::MonoBehaviour {
public:
    void OnDisable() override {}
};

}  // namespace game
