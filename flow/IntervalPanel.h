#pragma once

#include <array>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

class MobileController;

/// The periodic vehicle offer the scene controller shows: one random car, helicopter and
/// motorbike, one of them for 1000 coins and the other two for a rewarded video, delivered by the
/// phone. The offers are drawn afresh each time the panel opens. Main thread only.
class IntervalPanel : public engine::MonoBehaviour {
public:
    IntervalPanel();

    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<MobileController> inGameMobile;
    /// Car, helicopter, motorbike.
    std::array<engine::Ref<engine::Button>, 3> RewardButtons;
    std::array<engine::Ref<engine::Image>, 3> RewardImages;
    std::array<engine::Ref<engine::GameObject>, 3> VideoIcons;
    std::array<engine::Ref<engine::GameObject>, 3> PriceIcons;
    /// The three offered selection numbers, drawn when the panel opens.
    std::vector<int> rands;

    void OnEnable() override;

    /// The close button: an interstitial when the extra ads are on, and the interval timer re-armed.
    void ClosePanel();

    /// The button that costs coins this time (0 car, 1 helicopter, 2 motorbike).
    [[nodiscard]] int coinOffer() const { return coinOffer_; }

private:
    void Bind(int index, void (MobileController::*deliver)(int, bool));
    int coinOffer_ = 0;
};

}  // namespace game
