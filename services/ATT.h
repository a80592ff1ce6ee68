#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Placeholder of the app-tracking prompt: no behaviour on this platform.
class ATT : public engine::MonoBehaviour {
public:
    void Start() override {}
};

}  // namespace game
