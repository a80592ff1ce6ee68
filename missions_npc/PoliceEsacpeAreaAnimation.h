#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// On the escape-area marker (a sprite): while shown its colour pulses to `secondColor` and back
/// every 0.2 s; hidden, it is plain blue again. Main thread only.
class PoliceEsacpeAreaAnimation : public engine::MonoBehaviour {
public:
    engine::Color secondColor = engine::Color::red();

    static constexpr float kPulseSeconds = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
