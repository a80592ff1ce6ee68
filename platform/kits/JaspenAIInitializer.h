#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// The NPC combat AI package's set-up piece. The package runs as a set: a character fights only
/// while its object is active and all six of its components (system, detection, initializer,
/// behaviours, events manager, look-at controller) are enabled. Main thread only.
class JaspenAIInitializer : public engine::MonoBehaviour {
public:
    /// True while every one of the six components on `character` is there and enabled, and the
    /// object is active.
    [[nodiscard]] static bool SetRuns(const engine::GameObject& character);
};

}  // namespace kits
