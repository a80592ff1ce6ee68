/*
 * An endless yoyo tween runs between enable and disable.
 */
#include "flow/ScaleAnimation.h"

#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"

namespace game {

void ScaleAnimation::OnEnable() {
    kits::Tween::Scale(transform(), scaleUp, animTime).SetLoops(-1, kits::LoopType::Yoyo);
}

void ScaleAnimation::OnDisable() {
    kits::Tween::Kill(transform());
    // Killing the tween can leave the scale mid-pulse, so it is reset here.
    transform()->SetLocalScale(engine::Vector3::one());
}

}  // namespace game
