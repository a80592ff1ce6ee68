/*
 * Holds a character's attributes in a list built from the editor fields on first access. Lookups
 * go through GetAttribute, which builds the list when needed, and ResetValue goes through
 * SetValue, so a reset is clamped like any other change.
 */
#include "platform/kits/AttributeManager.h"

#include <algorithm>

namespace kits {

void AttributeManager::EnsureAttributes() {
    if (!attributes_.empty())
        return;
    // The current value also becomes the initial value, so later damage does not change what a
    // reset restores.
    attributes_.push_back({kHealth, 0.0f, healthMaxValue, healthValue, healthValue});
    attributes_.push_back({kStamina, 0.0f, staminaMaxValue, staminaValue, staminaValue});
}

Attribute* AttributeManager::GetAttribute(std::string_view name) {
    EnsureAttributes();
    auto it = std::find_if(attributes_.begin(), attributes_.end(),
                           [&](const Attribute& a) { return a.name == name; });
    return it == attributes_.end() ? nullptr : &*it;
}

const std::vector<Attribute>& AttributeManager::attributes() {
    EnsureAttributes();
    return attributes_;
}

void AttributeManager::AddAttribute(Attribute attribute) {
    // GetAttribute creates Health and Stamina first; pushing into an empty list would keep
    // EnsureAttributes from ever adding them.
    if (Attribute* existing = GetAttribute(attribute.name)) {
        *existing = std::move(attribute);
    } else {
        attributes_.push_back(std::move(attribute));
    }
}

bool AttributeManager::SetValue(std::string_view name, float value) {
    Attribute* a = GetAttribute(name);
    if (!a)
        return false;
    // std::clamp needs low <= high, so a maximum below the minimum is raised to it: a range of 0
    // to -5 holds the value at 0.
    a->value = std::clamp(value, a->minValue, std::max(a->minValue, a->maxValue));
    if (a->name == kHealth)
        healthValue = a->value;
    return true;
}

bool AttributeManager::ResetValue(std::string_view name) {
    Attribute* a = GetAttribute(name);
    return a && SetValue(name, a->initialValue);
}

}  // namespace kits
