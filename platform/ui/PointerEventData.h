#pragma once

#include "platform/engine/Vector2.h"

namespace engine {

/// What a drag handler is told about the finger in one frame of a drag (screen pixels, y up).
struct PointerEventData {
    /// Where the finger is now.
    Vector2 position;
    /// How far it moved since the previous drag event.
    Vector2 delta;
};

}  // namespace engine
