#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A cash pick-up: the player touching it gets 10 to 100 coins and it disappears.
class Money : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool taken_ = false;
};

}  // namespace game
