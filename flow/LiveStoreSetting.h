#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Switches the menu's cameras and canvases off while its overlay is shown.
class LiveStoreSetting : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Cameras;
    engine::Ref<engine::GameObject> Canvases;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
