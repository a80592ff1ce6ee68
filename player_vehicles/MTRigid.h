#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Short-lived debris: its object is hidden 2 s after each time it is shown. Main thread only.
class MTRigid : public engine::MonoBehaviour {
public:
    static constexpr float kLifetime = 2.0f;

    MTRigid();

    void OnEnable() override;
    /// Hides the debris; run by name kLifetime after it is shown.
    void Hide();
};

}  // namespace game
