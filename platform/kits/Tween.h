#pragma once

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace kits {

/// The value-tweening package: moves a property of an object from its current value to a
/// target over a duration of game time (see `Tweener` for loops, ease, delay and real time).
/// The start value is read when the tween first runs, on the frame after it was made (or after
/// its delay). A tween keeps running while its object is inactive and dies quietly when its
/// target is destroyed. A null target is refused with a logged error and an empty handle.
/// Main thread only.
class Tween {
public:
    /// Alpha of a canvas group, or of a graphic's colour, to `to` (0..1).
    static Tweener Fade(engine::CanvasGroup* group, float to, float duration);
    static Tweener Fade(engine::Graphic* graphic, float to, float duration);
    /// A graphic's whole colour, alpha included.
    static Tweener Recolor(engine::Graphic* graphic, const engine::Color& to, float duration);
    /// A sprite's tint, alpha included.
    static Tweener Recolor(engine::SpriteRenderer* sprite, const engine::Color& to, float duration);
    /// Local scale, to a vector, to the same value on every axis, or on x alone.
    static Tweener Scale(engine::Transform* transform, const engine::Vector3& to, float duration);
    static Tweener Scale(engine::Transform* transform, float to, float duration);
    static Tweener ScaleX(engine::Transform* transform, float to, float duration);
    /// Local position, or its y alone.
    static Tweener LocalMove(engine::Transform* transform, const engine::Vector3& to, float duration);
    static Tweener LocalMoveY(engine::Transform* transform, float to, float duration);
    /// World position, or its height alone.
    static Tweener Move(engine::Transform* transform, const engine::Vector3& to, float duration);
    static Tweener MoveY(engine::Transform* transform, float to, float duration);
    /// Any float: `setter` gets values from `from` to `to`; the tween belongs to `target`
    /// (killed with it, dies when it is destroyed).
    static Tweener Value(engine::Object* target, float from, float to, float duration,
                         std::function<void(float)> setter);

    /// Ends every tween on `target` (the object given to the factory); with `complete` each
    /// property first jumps to its end value. Returns how many ended; null ends none.
    static int Kill(const engine::Object* target, bool complete = false);
    /// Ends every tween in the game.
    static int KillAll();
    /// Running tweens on `target`.
    [[nodiscard]] static int CountOf(const engine::Object* target);
    /// Running tweens in the game.
    [[nodiscard]] static int Count();
};

}  // namespace kits
