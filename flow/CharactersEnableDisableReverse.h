#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// Hides the menu's character models while its panel is shown.
class CharactersEnableDisableReverse : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Players;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
