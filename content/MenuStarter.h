#pragma once

#include "platform/engine/Engine.h"

namespace content {

/// The main menu's start button until the full menu (character, mode and level choice) exists:
/// loads the open world.
class MenuStarter : public engine::MonoBehaviour {
public:
    MenuStarter();

    /// Loads "OpenWorld" at the end of the frame.
    void StartGame();
};

}  // namespace content
