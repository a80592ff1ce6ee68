#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Switches the crosshair when its panel is shown: off when `hideCursor`, else on.
class HideCursor : public engine::MonoBehaviour {
public:
    bool hideCursor = false;
    engine::Ref<engine::GameObject> crossHair;
    engine::Ref<engine::GameObject> FuelSytem;

    void OnEnable() override;
};

}  // namespace game
