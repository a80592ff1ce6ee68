#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Shows the menu's character models while its panel is shown.
class CharactersEnableDisable : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Players;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
