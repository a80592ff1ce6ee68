/*
 * Shows or hides the board together with its animation layer, and turns the animator's moving
 * state into single starts and stops of the rolling sound.
 */
#include "player_vehicles/SkatingController.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/Animator.h"

namespace game {

SkatingController::SkatingController() {
    RegisterMethod("SwitchToSkateBoard", &SkatingController::SwitchToSkateBoard);
    RegisterMethod("SwitchToWalking", &SkatingController::SwitchToWalking);
}

void SkatingController::Update() {
    if (!anim || !SkateSound)
        return;
    const bool moving = anim->GetBool("Moving");
    // isPlay and isStop are opposites that remember whether the sound was started, so Play runs
    // once when movement begins and not again on each frame.
    if (moving && isPlay) {
        SkateSound->Play();
        isPlay = false;
        isStop = true;
    } else if (!moving && isStop) {
        SkateSound->Stop();
        isPlay = true;
        isStop = false;
    }
}

void SkatingController::SwitchToSkateBoard() {
    if (SkateBoard)
        SkateBoard->SetActive(true);
    if (anim)
        anim->SetLayerWeight(kSkateLayer, 1.0f);
}

void SkatingController::SwitchToWalking() {
    if (SkateBoard)
        SkateBoard->SetActive(false);
    if (anim)
        anim->SetLayerWeight(kSkateLayer, 0.0f);
}

}  // namespace game
