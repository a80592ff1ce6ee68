/*
 * Keeps a shared list of button presses, each stamped with its frame number. PressButton appends,
 * ConsumeButtonDown takes one entry out and IsButtonDown only looks. The first use of the list
 * also registers the hooks that empty it on a reset and age it at each frame end.
 */
#include "platform/kits/PlayerInput.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace kits {

std::vector<PlayerInput::Press>& PlayerInput::presses() {
    static std::vector<Press> list;
    static const bool hooked = [] {
        engine::Runtime::AddResetHook([] { list.clear(); });
        // A press nobody wanted must not start an ability seconds later.
        engine::Runtime::AddFrameEndHook([] { DropStalePresses(); });
        return true;
    }();
    (void)hooked;
    return list;
}

void PlayerInput::DropStalePresses() {
    const int now = engine::Time::frameCount();
    // A press stamped 10 is kept while the counter reads 10 and goes at the first frame end that
    // reads 11 or more.
    std::erase_if(presses(), [now](const Press& p) { return now - p.frame >= 1; });
}

void PlayerInput::PressButton(std::string_view button) {
    presses().push_back({std::string(button), engine::Time::frameCount()});
}

bool PlayerInput::ConsumeButtonDown(std::string_view button) {
    auto& list = presses();
    auto it = std::find_if(list.begin(), list.end(), [&](const Press& p) { return p.button == button; });
    if (it == list.end())
        return false;
    // Only the oldest match goes, so two presses of one button satisfy two calls.
    list.erase(it);
    return true;
}

bool PlayerInput::IsButtonDown(std::string_view button) {
    auto& list = presses();
    return std::any_of(list.begin(), list.end(), [&](const Press& p) { return p.button == button; });
}

}  // namespace kits
