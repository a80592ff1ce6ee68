#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
}
namespace kits {
class Animator;
}

namespace game {

/// The player's own skateboard: shown under his feet with the skating animation layer (13) while
/// skating; its rolling sound plays while the animator reports "Moving". Main thread only.
class SkatingController : public engine::MonoBehaviour {
public:
    SkatingController();

    engine::Ref<engine::GameObject> SkateBoard;
    engine::Ref<kits::Animator> anim;
    bool isPlay = true;
    bool isStop = false;
    engine::Ref<engine::AudioSource> SkateSound;

    void Update() override;

    void SwitchToSkateBoard();
    void SwitchToWalking();

    static constexpr int kSkateLayer = 13;
};

}  // namespace game
