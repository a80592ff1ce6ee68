#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The box of story level 6: the player touching it completes the level 1.5 s later, once per
/// activation.
class MediBox : public engine::MonoBehaviour {
public:
    MediBox();

    void OnTriggerEnter(engine::Collider* other) override;
    void Deliver();
};

}  // namespace game
