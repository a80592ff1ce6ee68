/*
 * Runs two independent coroutines on each enable: one counts t down and logs, the other reveals
 * the continue button later.
 */
#include "services/AdDialog.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace game {

AdDialog::AdDialog() {
    RegisterMethod("Continue", &AdDialog::Continue);
}

void AdDialog::OnEnable() {
    t = 3;
    StartCoroutine(Countdown());
    StartCoroutine(ShowContinue());
}

engine::Routine AdDialog::Countdown() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        --t;
        // Starting from 3, t reaches 0 on the third one-second wait, about two seconds before the
        // button appears.
        if (t <= 0) {
            engine::Debug::Log("Gameplay ad is running");
            co_return;
        }
    }
}

engine::Routine AdDialog::ShowContinue() {
    co_await engine::WaitForSeconds(5.0f);
    if (continueBtn)
        continueBtn->SetActive(true);
}

void AdDialog::Continue() {
    // The button is hidden along with the dialog, so the next showing starts without it until
    // ShowContinue's wait ends.
    if (continueBtn)
        continueBtn->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace game
