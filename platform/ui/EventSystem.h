#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"

namespace engine {

/// Which UI element the player touched last. A button's press selects it before its click runs,
/// so an operation bound to the click can ask which button called it. Main thread only.
class EventSystem {
public:
    /// The selected element's object; nullptr when none was selected or it is destroyed. Do not
    /// keep the pointer past this frame.
    [[nodiscard]] static GameObject* currentSelectedGameObject();
    /// Selects `go` (nullptr clears the selection).
    static void SetSelectedGameObject(GameObject* go);
};

}  // namespace engine
