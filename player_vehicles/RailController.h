#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/Locomotive.h"
#include "player_vehicles/EmojiController.h"

namespace game {

/// The train ride: paid for by a rewarded offer at its entrance, it swaps the player's camera and
/// on-foot controls for the train's camera, panel and emoji strip until the stop button. The
/// locomotive's engine is switched on for a ride and toggled off when it ends. Main thread only.
class RailController : public engine::MonoBehaviour {
public:
    RailController();

    /// The train ride is on (read by MGameController::isPlayerHidden).
    static inline bool IsTrainActive = false;

    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::Camera> TrainCamera;
    engine::Ref<engine::GameObject> TrainCanvas;
    engine::Ref<engine::GameObject> StartButton;
    engine::Ref<engine::GameObject> StopButton;
    engine::Ref<EmojiController> TrainEmojiController;
    engine::Ref<kits::Locomotive> trainController;

    void Start() override;

    /// Bound to StartButton: the rewarded offer whose reward is StartTrain.
    void WatchRV_for_Ride();
    void StartTrain();
    /// Bound to StopButton with false; with true (1 s after the scene starts) it only tidies up.
    void StopTrain(bool isInStart);

private:
    void StopOnSceneStart();
    void ShowPlayerControls();

    static inline engine::ResetHook resetStatics{[] { IsTrainActive = false; }};
};

}  // namespace game
