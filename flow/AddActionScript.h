#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Adds the action-button highlight to its object on the first runs (while the key
/// "ActionButton" does not exist).
class AddActionScript : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> actionButton;

    void Start() override;
};

}  // namespace game
