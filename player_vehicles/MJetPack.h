#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Collider.h"

namespace game {

/// A jetpack's trigger: logs "Player   " and the name of a "Player"-tagged collider that enters it.
class MJetPack : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
