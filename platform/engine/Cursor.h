#pragma once

#include "platform/engine/Runtime.h"

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

/// The mouse pointer: whether it shows and whether it is held at the middle of the screen.
/// Headless, so only the state is kept; reset to shown and free with the runtime.
struct Cursor {
    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;

private:
    static inline ResetHook reset{[] {
        visible = true;
        lockState = CursorLockMode::None;
    }};
};

}  // namespace engine
