#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

/// Shows the end dialog 5 s of game time after its own object is shown.
class A_EnableEndDialog : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> endDialog;

    static constexpr float kDelay = 5.0f;

    void OnEnable() override;

private:
    engine::Routine ShowDialog();
};

}  // namespace game
