#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/Animator.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/EmojiController.h"

namespace game {

/// The ferris wheel: paid for by a rewarded offer at its entrance (free with the remote IsRidesFree
/// when no advert is ready), it seats the rider figure in a gondola and looks through the wheel's
/// camera; the slider sets how fast the wheel turns and which emoji shows, until the stop button.
/// Main thread only.
class FerresWheelController : public engine::MonoBehaviour {
public:
    FerresWheelController();

    /// The ferris-wheel ride is on (read by MGameController::isPlayerHidden).
    static inline bool IsFerresWheelActive = false;

    engine::Ref<engine::GameObject> WheelPlayer;
    engine::Ref<engine::Slider> WheelSlider;
    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::Camera> WheelCamera;
    engine::Ref<engine::GameObject> StartButton;
    engine::Ref<engine::GameObject> StopButton;
    engine::Ref<kits::Animator> WheelAnimator;
    engine::Ref<EmojiController> WheelEmojiController;

    void Start() override;

    /// Bound to StartButton: the rewarded offer whose reward is StartFerresWheel.
    void WatchRV_for_Ride();
    void StartFerresWheel();
    /// Bound to StopButton with false; with true (1 s after the scene starts) it only tidies up.
    void StopFerresWheel(bool isInStart);
    /// Bound to WheelSlider: the wheel turns `speed` times as fast and the emoji of the whole
    /// number below it shows.
    void SetWheelSpeed(float speed);

private:
    void StopOnSceneStart();
    void ShowPlayerControls();

    static inline engine::ResetHook resetStatics{[] { IsFerresWheelActive = false; }};
};

}  // namespace game
