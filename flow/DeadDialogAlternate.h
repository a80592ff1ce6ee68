#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// Opens the death panel 2.5 s of real time after the player dies, also while the game is stopped.
/// `IsDeadAlready` is true from the death until the panel shows. Main thread only.
class DeadDialogAlternate : public engine::MonoBehaviour {
public:
    /// The death panel (it carries a canvas group).
    engine::Ref<engine::GameObject> deadDialog;

    static inline bool IsDeadAlready = false;

    /// Called by the player's health at death.
    void ActiveDeadDialog();

private:
    engine::Routine ActivateDialouge();

    static inline engine::ResetHook resetStatics{[] { IsDeadAlready = false; }};
};

}  // namespace game
