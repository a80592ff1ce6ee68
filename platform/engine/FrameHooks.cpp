/*
 * Reset hooks run from a copied vector because an addition during the loop could reallocate the
 * original; static events are held as raw pointers.
 */
#include "platform/engine/FrameHooks.h"

#include <algorithm>

#include "platform/engine/StaticEvent.h"

namespace engine {

void FrameHooks::RunReset() const {
    auto hooks = reset_;
    for (auto& hook : hooks)
        hook();
}

void FrameHooks::RemoveStaticEvent(StaticEvent* event) {
    std::erase(staticEvents_, event);
}

void FrameHooks::ClearStaticEvents() {
    for (StaticEvent* e : staticEvents_)
        e->Clear();
}

}  // namespace engine
