#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Spreads the cost of a big group over the first seconds: switches its children off at start,
/// then back on one by one.
class ProcedualAwakening : public engine::MonoBehaviour {
public:
    /// Seconds (game time) before the first child is considered.
    float InitialDelay = 1.0f;
    /// Seconds (game time) before each child is switched on.
    float DelayInBetween = 1.0f;

    void Start() override;

private:
    engine::Routine Stage(std::vector<engine::Ref<engine::GameObject>> children);
};

}  // namespace game
