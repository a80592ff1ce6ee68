#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The notice shown before a gameplay ad: logs "Gameplay ad is running" 3 s (game time) after it
/// is shown and reveals its continue button after 5 s.
class AdDialog : public engine::MonoBehaviour {
public:
    AdDialog();

    void OnEnable() override;
    /// Bound to the continue button: hides the button and the dialog.
    void Continue();

    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<engine::GameObject> adText;
    /// Seconds left in the countdown.
    int t = 5;

private:
    engine::Routine Countdown();
    engine::Routine ShowContinue();
};

}  // namespace game
