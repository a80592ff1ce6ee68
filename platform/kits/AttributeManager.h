#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

namespace kits {

/// One attribute of a character (health, stamina ...): a value kept within [minValue, maxValue]
/// and the value it resets to.
struct Attribute {
    std::string name;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    float value = 100.0f;
    float initialValue = 100.0f;
};

/// The character-controller package's attribute set on a character (health, stamina ...): holds
/// the health attribute that the HUD's attribute monitor shows.
class AttributeManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kHealth = "Health";
    static constexpr const char* kStamina = "Stamina";

    /// Current and maximum of the "Health" attribute, in hit points. Editor values: the
    /// attribute starts (and resets) at healthValue; SetValue keeps healthValue current.
    float healthValue = 100.0f;
    float healthMaxValue = 100.0f;
    /// Start and maximum of the "Stamina" attribute.
    float staminaValue = 100.0f;
    float staminaMaxValue = 100.0f;

    /// The attribute of that name ("Health", "Stamina", or one added with AddAttribute), or null.
    /// Do not keep the pointer past this frame.
    [[nodiscard]] Attribute* GetAttribute(std::string_view name);
    /// Adds (or replaces) an attribute.
    void AddAttribute(Attribute attribute);
    /// Sets an attribute's value, clamped to its range; false when there is no such attribute.
    bool SetValue(std::string_view name, float value);
    /// Puts an attribute back to its initial value; false when there is no such attribute.
    bool ResetValue(std::string_view name);
    [[nodiscard]] const std::vector<Attribute>& attributes();

private:
    void EnsureAttributes();
    std::vector<Attribute> attributes_;
};

}  // namespace kits
