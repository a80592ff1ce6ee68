#include "flow/A_ExitDialog.h"

#include "platform/os/SystemServices.h"

namespace game {

A_ExitDialog::A_ExitDialog() {
    RegisterMethod("YesButton", &A_ExitDialog::YesButton);
    RegisterMethod("NoButton", &A_ExitDialog::NoButton);
    RegisterMethod("DeActivate", &A_ExitDialog::DeActivate);
}

void A_ExitDialog::OnEnable() {
    if (cg) {
        // TWEEN: fade in over 1 s once the tweening kit lands.
        cg->SetAlpha(1.0f);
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
