/*
 * Key presses wait in one set and move to a second at the next frame start, where they stay
 * readable until frame end. Touch counts skip this and apply at once.
 */
#include "platform/engine/Input.h"

#include <bitset>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

constexpr std::size_t kKeys = 1;
std::bitset<kKeys> pending;
std::bitset<kKeys> down;
int touches = 0;
ResetHook resetKeys{[] {
    pending.reset();
    down.reset();
    touches = 0;
}};

void HookIntoFrames() {
    // The static initializer registers the hooks once, on the first press; they outlive a reset,
    // so registering again would duplicate them.
    static const bool hooked = [] {
        Runtime::AddFrameStartHook([] {
            down = pending;
            pending.reset();
        });
        Runtime::AddFrameEndHook([] { down.reset(); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return down.test(static_cast<std::size_t>(key));
}

void Input::PressKey(KeyCode key) {
    AssertMainThread("Input.PressKey");
    HookIntoFrames();
    pending.set(static_cast<std::size_t>(key));
}

int Input::touchCount() {
    return touches;
}

void Input::SetTouchCount(int count) {
    AssertMainThread("Input.SetTouchCount");
    touches = count < 0 ? 0 : count;
}

}  // namespace engine
