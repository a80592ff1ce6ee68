#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// An on/off switch (on by default, as a new toggle in the editor).
class Toggle : public Selectable {
public:
    [[nodiscard]] bool isOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    /// A player's tap: flips the state when IsInteractable; returns whether it did.
    bool Click();

    /// Raised with the new state. The reference lives as long as the toggle.
    [[nodiscard]] ValueEvent<bool>& onValueChanged() { return onValueChanged_; }

private:
    bool isOn_ = true;
    ValueEvent<bool> onValueChanged_;
};

}  // namespace engine
