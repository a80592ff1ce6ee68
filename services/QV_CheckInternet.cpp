/*
 * Polls reachability on a timer and calls back only when the answer changes.
 */
#include "services/QV_CheckInternet.h"

#include "platform/engine/Time.h"
#include "services/AdConstants.h"

namespace game {

void QV_CheckInternet::CheckInternet() {
    timer += engine::Time::unscaledDeltaTime();
    // The timer starts at -1, so the first poll comes after just over 3 s, later ones after just
    // over 2 s.
    if (timer <= 2.0f)
        return;
    timer = 0.0f;
    bool available = AdConstants::InternetAvailable();
    if (available == status)
        return;
    status = available;
    // Copy: the callback may replace itself.
    if (auto callback = statusChanged)
        callback(available);
}

}  // namespace game
