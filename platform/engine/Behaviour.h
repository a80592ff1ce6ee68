#pragma once

#include "platform/engine/Component.h"

namespace engine {

/// A component that can be switched on and off. Setting `enabled` runs OnEnable/OnDisable
/// at once when the object is active in the hierarchy.
class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;
};

}  // namespace engine
