/*
 * Edits a running tween through its id. Each call looks the entry up afresh, so a handle whose
 * tween has ended does nothing, and the setters return the handle for chaining.
 */
#include "platform/kits/Tweener.h"

#include <cmath>
#include <utility>

namespace kits {

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (auto* e = TweenRunner::Find(id_)) {
        // -5 is stored as -1, 0 as 1, and 3 stays 3.
        e->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        e->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetEase(Ease ease) {
    if (auto* e = TweenRunner::Find(id_))
        e->ease = ease;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    // Fixed once the tween has started, because a new delay would shift its position.
    if (auto* e = TweenRunner::Find(id_); e && !e->started)
        e->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tweener& Tweener::SetUnscaled(bool unscaled) {
    if (auto* e = TweenRunner::Find(id_))
        e->unscaled = unscaled;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (auto* e = TweenRunner::Find(id_))
        e->onComplete = std::move(callback);
    return *this;
}

void Tweener::Kill(bool complete) {
    TweenRunner::KillById(id_, complete);
}

bool Tweener::IsActive() const {
    return TweenRunner::Find(id_) != nullptr;
}

}  // namespace kits
