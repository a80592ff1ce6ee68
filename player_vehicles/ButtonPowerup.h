#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// One power's button on the power panel.
struct ButtonPowerup {
    engine::Ref<engine::Button> PowerUpB;
    /// The watch-a-video badge on the button.
    engine::Ref<engine::Transform> Ads;
    /// Shows the charges.
    engine::Ref<engine::Text> Count;
    /// Real seconds the power keeps the player swapped for his rig.
    float inputHoldTime = 2.5f;
};

}  // namespace game
