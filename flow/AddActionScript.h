#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Adds the action-button highlight to its object on the first runs (while the key
/// "ActionButton" does not exist).
class AddActionScript : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> actionButton;

    void Start() override;
};

}  // namespace game
