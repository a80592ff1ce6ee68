/*
 * Ties a pulsing tween on `actionButton` and the visibility of the separate reference
 * `ActionButton` to this component being enabled.
 */
#include "flow/A_ActionHighlighter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"

namespace game {

void A_ActionHighlighter::OnEnable() {
    if (ActionButton)
        ActionButton->SetActive(true);
    if (actionButton)
        kits::Tween::Scale(actionButton->transform(), engine::Vector3{0.7f, 0.7f, 0.0f}, 0.3f)
            .SetLoops(-1, kits::LoopType::Yoyo);
}

void A_ActionHighlighter::OnDisable() {
    if (actionButton) {
        // The tween loops without end, so it is killed before the reset; otherwise it would
        // overwrite the restored scale.
        kits::Tween::Kill(actionButton->transform());
        actionButton->transform()->SetLocalScale(engine::Vector3::one());
    }
    // Tests the whole hierarchy, so a control screen under a hidden parent does not count.
    const bool driving = (carController && carController->activeInHierarchy()) ||
                         (droneController && droneController->activeInHierarchy());
    if (ActionButton && !driving)
        ActionButton->SetActive(false);
}

}  // namespace game
