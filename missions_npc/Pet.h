#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"

namespace game {

/// On each open-world pet model: where a fetched ball is held. The companion finds the model's
/// animator by itself and does not read `animator`.
class Pet : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> MouthPosition;
    engine::Ref<kits::Animator> animator;
};

}  // namespace game
