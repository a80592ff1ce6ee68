#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Shows the rectangle banner ad while its panel is shown.
class MediumBannerShow : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
