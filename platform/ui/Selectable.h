#pragma once

#include "platform/engine/Behaviour.h"

namespace engine {

/// Base of the controls a player can use (buttons, sliders, toggles, input fields).
class Selectable : public Behaviour {
public:
    /// The control's own switch (true by default).
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    /// Usable right now: interactable, every enclosing canvas group interactable, and the
    /// component enabled on an active object.
    [[nodiscard]] bool IsInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
