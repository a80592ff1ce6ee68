#include "flow/A_HighLighter.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"

namespace game {

void A_HighLighter::OnEnable() {
    // Tweens outlive a hidden object: one swing at a time, however often it is shown.
    engine::Transform* t = transform();
    kits::Tween::Kill(t);
    const engine::Vector3 at = t->localPosition();
    kits::Tween::LocalMove(t, {100.0f, at.y, at.z}, 1.0f).SetLoops(-1, kits::LoopType::Yoyo);
}

}  // namespace game
