#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// The panel the fallback offers switch on when no ad is ready: it hides itself again after
/// `visibleSeconds` of real time (the game may be paused behind it).
class AdNotAvailableToast : public engine::MonoBehaviour {
public:
    void OnEnable() override;

    float visibleSeconds = 2.0f;

private:
    engine::Routine HideLater();
};

}  // namespace game
