#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

/// The main menu's coin wallet: grants the first-run coins, shows the balance and takes payments.
/// The balance lives only in the "coins" preference; nothing keeps a copy.
class coinsmanger : public engine::MonoBehaviour {
public:
    coinsmanger();

    static inline engine::Ref<coinsmanger> Instance;

    engine::Ref<engine::Text> coin;
    engine::Ref<engine::GameObject> NotEnoughCoinsToast;

    void OnEnable() override;
    void Start() override;

    /// Takes `amount` coins when the balance covers it (true); otherwise shows the toast,
    /// changes nothing and returns false.
    bool SpendCoins(int amount);
    /// Shows the balance followed by "$".
    void UpdateCoins();
    /// Coins for a video (video, else an interstitial, else the not-available toast).
    void watchad();
    /// The reward of watchad: 500 coins.
    void OnRewardedAdCompleted();

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
