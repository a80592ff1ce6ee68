/*
 * Fades the quit dialog in each time it is enabled and registers its button methods by name, so
 * listeners can call them through strings.
 */
#include "flow/A_ExitDialog.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/Tween.h"
#include "platform/os/SystemServices.h"

namespace game {

A_ExitDialog::A_ExitDialog() {
    RegisterMethod("YesButton", &A_ExitDialog::YesButton);
    RegisterMethod("NoButton", &A_ExitDialog::NoButton);
    RegisterMethod("DeActivate", &A_ExitDialog::DeActivate);
}

void A_ExitDialog::OnEnable() {
    if (cg) {
        // Drops a fade left from an earlier opening, so two tweens do not drive the same group.
        kits::Tween::Kill(cg.Get());
        kits::Tween::Fade(cg, 1.0f, 1.0f);
    }
}

void A_ExitDialog::YesButton() {
    os::SystemServices::Quit();
}

void A_ExitDialog::NoButton() {
    gameObject()->SetActive(false);
}

void A_ExitDialog::DeActivate() {
    gameObject()->SetActive(false);
}

}  // namespace game
