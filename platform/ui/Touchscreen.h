#pragma once

#include "platform/engine/Vector2.h"

namespace engine {

/// Where a finger is in its gesture, as seen in one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen during a frame. Positions and deltas are in screen pixels.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// How far the finger moved since the previous frame (zero in the frame it began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The touch screen. There is none: the runner and tests put fingers down, move and lift them, and
/// each change is seen from the next frame that runs, for that whole frame. A finger that goes down
/// is Began for one frame, then Moved in a frame after it was moved (the moves since the previous
/// frame add up into its delta) or Stationary, and Ended for the frame after it lifts; then it is
/// gone. Cleared by Runtime::Reset. Main thread only.
class Touchscreen {
public:
    /// Fingers on the screen this frame, Ended ones included.
    [[nodiscard]] static int touchCount();
    /// Finger `index` (0 .. touchCount() - 1) in the order they went down; a default Touch when
    /// out of range.
    [[nodiscard]] static Touch GetTouch(int index);

    /// Puts finger `fingerId` down at `position`; ignored when that finger is already down.
    static void Press(int fingerId, Vector2 position);
    /// Moves finger `fingerId` by `delta`; ignored when that finger is not down.
    static void Move(int fingerId, Vector2 delta);
    /// Lifts finger `fingerId`; ignored when that finger is not down.
    static void Lift(int fingerId);
};

}  // namespace engine
