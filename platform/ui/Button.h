#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A push button.
class Button : public Selectable {
public:
    /// Raised when the button is pressed. The reference lives as long as the button.
    [[nodiscard]] ClickEvent& onClick() { return onClick_; }
    [[nodiscard]] const ClickEvent& onClick() const { return onClick_; }

    /// A player's tap: raises onClick only when the button IsInteractable (which includes being
    /// enabled on an active object), after selecting it in EventSystem. Returns whether it fired.
    /// Main thread only.
    bool Press();

private:
    ClickEvent onClick_;
};

}  // namespace engine
