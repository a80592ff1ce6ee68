#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Hides the main menu's 3D models inside the canvas while its overlay is shown.
class ToggleMeshInCanvas : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
