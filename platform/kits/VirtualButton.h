#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/kits/PlayerInput.h"

namespace kits {

/// A touch-HUD button of the character-controller package: its click, bound to the operation
/// "Press", presses `buttonName` in PlayerInput. The drive ability shows the button of "Action"
/// while it can start.
class VirtualButton : public engine::MonoBehaviour {
public:
    std::string buttonName = PlayerInput::kAction;

    VirtualButton() { RegisterMethod("Press", &VirtualButton::Press); }
    void Press() { PlayerInput::PressButton(buttonName); }
};

}  // namespace kits
