#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"

namespace game {

/// A cut-scene or animation signal that lets the agent's upper-body layer go.
class TorvelActivateReaction : public engine::MonoBehaviour {
public:
    TorvelActivateReaction();

    engine::Ref<kits::Animator> Anim;

    void StartReaction();
};

}  // namespace game
