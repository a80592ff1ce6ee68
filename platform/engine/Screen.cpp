/*
 * Holds the simulated screen size and dpi in one static ScreenState, which the getters read and
 * the setters check before writing. The first access also registers a reset hook, so a later
 * runtime reset restores the defaults. A refused value leaves the previous state untouched.
 */
#include "platform/engine/Screen.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    static ScreenState state;
    // The size is a static of the runtime, so a new run (or test) starts from the defaults.
    static const bool hooked = [] {
        Runtime::AddResetHook([] { Screen::Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    // Both sides are checked before either is stored, so 800 x 0 does not change the width alone.
    if (width < 1 || height < 1) {
        Debug::LogError("Screen.SetResolution: refused " + std::to_string(width) + " x " +
                        std::to_string(height));
        return;
    }
    auto& s = State();
    s.width = width;
    s.height = height;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // refuses infinity.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Debug::LogError("Screen.SetDpi: refused " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
