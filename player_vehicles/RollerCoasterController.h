#pragma once

#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The roller coaster: paid for by a rewarded offer at its entrance, it puts the rider figure in
/// the carts and plays their animations along the track, looking through the coaster's camera,
/// until the cart reaches the stopper at the end of the track. Main thread only.
class RollerCoasterController : public engine::MonoBehaviour {
public:
    RollerCoasterController();

    /// The roller coaster runs (read by MGameController::isPlayerHidden).
    static inline bool IsRollerCoasterActive = false;

    engine::Ref<engine::GameObject> CoasterPlayer;
    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::Camera> CoasterCamera;
    std::vector<engine::Ref<engine::Animation>> CartAnimationComponents;
    engine::Ref<engine::GameObject> StartButton;

    void Start() override;

    /// Bound to StartButton: the rewarded offer whose reward is StartRollerCoaster.
    void WatchRV_for_Ride();
    void StartRollerCoaster();
    /// Called with false by the stopper; with true (1 s after the scene starts) it only tidies up.
    void StopRollerCoaster(bool isInStart);

private:
    void StopOnSceneStart();
    void ShowPlayerControls();

    static inline engine::ResetHook resetStatics{[] { IsRollerCoasterActive = false; }};
};

}  // namespace game
