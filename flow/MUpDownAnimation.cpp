/*
 * Starts an endless back-and-forth height tween on enable and kills it on disable, since it has no
 * end of its own.
 */
#include "flow/MUpDownAnimation.h"

#include "platform/kits/Tween.h"

namespace game {

void MUpDownAnimation::OnEnable() {
    kits::Tween::LocalMoveY(transform(), yValue, tTime).SetLoops(-1, kits::LoopType::Yoyo);
}

void MUpDownAnimation::OnDisable() {
    kits::Tween::Kill(transform());
}

}  // namespace game
