#pragma once

#include <array>
#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "player_vehicles/ButtonPowerup.h"

namespace game {

/// The power panel: three powers with stored charges ("P_SuperP_1" to "P_SuperP_3", 3 each on
/// the first run). A press spends a charge and has the scene controller perform the power 0.1 s
/// later; a power without charges opens the refill offer, whose reward sets that power's charges to
/// 2 or 3. Presses are locked for 2.5 s after each one taken. Main thread only.
class RewardedPowerHandler : public engine::MonoBehaviour {
public:
    RewardedPowerHandler();

    /// The panel, once it was first enabled; reads empty once the panel is gone.
    static inline engine::Ref<RewardedPowerHandler> inst;

    /// The refill offer panel; may be absent.
    engine::Ref<engine::GameObject> RewardPanel;
    /// The power whose button was pressed last.
    int powerSelectState = 0;
    std::array<ButtonPowerup, 3> PowerUps;
    /// The object carrying the scene controller.
    engine::Ref<engine::Transform> ButtonCallMGameController;
    /// False while a press is being handled.
    bool InputFlag = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A power button (state 0-2): uses a charge, or opens the refill offer when none is left.
    void ShowRewardedAd(int state);
    /// The refill panel's watch button: a rewarded offer with fallback.
    void WatchRewardedAd();
    /// The refill reward: the offered power gets 2 or 3 charges 0.1 s later.
    void OnRewardedAdDone();
    /// One extra charge for each power (the cheat wheel's bonus).
    void rewardoncheats();

    /// The stored charges of power `state` (0-2).
    [[nodiscard]] static int Charges(int state);
    /// The power the open refill offer is for (-1 when none was opened).
    [[nodiscard]] int offeredPower() const { return offeredPower_; }

private:
    static std::string Key(int state);
    void EnableInput();
    void CallPower();
    void ShowCharge(int state, int charge);
    void RefillNow(int state);
    void ApplyRefill();

    int offeredPower_ = -1;
    int pendingRefill_ = -1;
};

}  // namespace game
