#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace game {

/// The flying horse: standing in the city (or called to the player by the phone), it offers a
/// ride for a rewarded video; mounted, the horse with its rider, its camera and its flight panel
/// replace the player, his camera and his on-foot controls until he dismounts, which he cannot do
/// over water. Main thread only.
class Pegasus : public engine::MonoBehaviour {
public:
    Pegasus();

    /// The player rides the horse (read by MGameController::isPlayerHidden).
    static inline bool isRidingPegasus = false;

    engine::Ref<engine::GameObject> PegasusPlayer;
    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::GameObject> PegasusCamera;
    engine::Ref<engine::GameObject> PegasusControls;
    engine::Ref<engine::GameObject> MountBtn;
    engine::Ref<engine::GameObject> DismountBtn;
    engine::Ref<engine::Transform> GetOutPoint;
    bool isFlying = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// Bound to MountBtn: the rewarded offer whose reward is RidePegasus_Success.
    void TryRidePegasus();
    void RidePegasus_Success();
    /// Bound to DismountBtn: the player gets down at GetOutPoint.
    void DismountPegasus();
    /// Bound in the scene to the horse taking off (true) and landing (false).
    void SetIsFlying(bool flying);
    /// The horse is over water, where nobody may get down.
    [[nodiscard]] bool overWater() const { return overWater_; }

private:
    void ShowPlayerControls();

    bool overWater_ = false;
    static inline engine::ResetHook resetStatics{[] { isRidingPegasus = false; }};
};

}  // namespace game
