#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Pauses all game audio while its object is shown.
class Enabler : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
