#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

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
