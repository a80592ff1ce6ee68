#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A marker that only points the player to itself with a screen indicator.
class MLift : public engine::MonoBehaviour {
public:
    void OnEnable() override;
};

}  // namespace game
