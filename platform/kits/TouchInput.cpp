/*
 * Holds the latest value of each named axis and button between the code that sets them and the
 * code that polls them. Values stay until overwritten, released or reset; names never set read as
 * 0 or not held.
 */
#include "platform/kits/TouchInput.h"

#include <cmath>
#include <map>

#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"

namespace kits {

namespace {

struct State {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, bool, std::less<>> buttons;
};

State& state() {
    static State s;
    static const engine::ResetHook reset{[] { s = State{}; }};
    return s;
}

}  // namespace

void TouchInput::SetAxis(std::string_view name, float value) {
    // NaN compares false with both bounds, so it is replaced before the clamp.
    if (std::isnan(value))
        value = 0.0f;
    state().axes[std::string(name)] = engine::Mathf::Clamp(value, -1.0f, 1.0f);
}

float TouchInput::GetAxis(std::string_view name) {
    const auto& axes = state().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

void TouchInput::SetButton(std::string_view name, bool held) {
    state().buttons[std::string(name)] = held;
}

bool TouchInput::GetButton(std::string_view name) {
    const auto& buttons = state().buttons;
    auto it = buttons.find(name);
    return it != buttons.end() && it->second;
}

void TouchInput::ReleaseAll() {
    state() = State{};
}

}  // namespace kits
