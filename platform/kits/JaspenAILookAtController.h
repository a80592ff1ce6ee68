#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The NPC combat AI package's aim: while the set runs and the character attacks, it turns the
/// character about the vertical toward its target at `turnSpeed` degrees per second (walking, the
/// navigation agent turns it the way it walks). Main thread only.
class JaspenAILookAtController : public engine::MonoBehaviour {
public:
    float turnSpeed = 540.0f;

    void LateUpdate() override;
    /// Degrees between the character's forward and its target, about the vertical (0 without one).
    [[nodiscard]] float AngleToTarget() const;
};

}  // namespace kits
