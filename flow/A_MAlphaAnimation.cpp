/*
 * Starts a looping back-and-forth fade each time it is enabled, or does nothing when `rect` or its
 * graphic is missing.
 */
#include "flow/A_MAlphaAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/Tween.h"
#include "platform/ui/Graphic.h"

namespace game {

void A_MAlphaAnimation::OnEnable() {
    if (!rect)
        return;
    if (auto* graphic = rect->gameObject()->GetComponent<engine::Graphic>())
        kits::Tween::Fade(graphic, to, time).SetLoops(-1, kits::LoopType::Yoyo);
}

}  // namespace game
