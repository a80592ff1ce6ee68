#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The character-controller package's attribute set on a character (health, stamina ...): holds
/// the health attribute that the HUD's attribute monitor shows.
class AttributeManager : public engine::MonoBehaviour {
public:
    /// Current and maximum of the "Health" attribute, in hit points.
    float healthValue = 100.0f;
    float healthMaxValue = 100.0f;
};

}  // namespace kits
