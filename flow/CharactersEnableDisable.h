#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Shows the menu's character models while its panel is shown.
class CharactersEnableDisable : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Players;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
