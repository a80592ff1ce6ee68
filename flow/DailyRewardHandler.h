#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

/// One day of the daily-reward ladder, as set in the scene.
struct DailyRewardHandler {
    /// The day's background.
    engine::Ref<engine::Image> BgHolder;
    /// The day's claim button, shown only while the day can be claimed.
    engine::Ref<engine::Button> Holder;
    /// Coins given for the day.
    int CoinValue = 0;
};

}  // namespace game
