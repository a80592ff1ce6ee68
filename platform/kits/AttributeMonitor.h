#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/AttributeManager.h"

namespace kits {

/// The character-controller package's HUD bar that follows one attribute of a character.
class AttributeMonitor : public engine::MonoBehaviour {
public:
    /// The attribute shown ("Health" unless the scene says otherwise).
    std::string attributeName = AttributeManager::kHealth;

    /// Follows the attributes of `character` (null detaches). The character need not carry an
    /// AttributeManager yet; attributes() then reads empty.
    void SetCharacter(engine::GameObject* character) { character_ = character; }
    [[nodiscard]] engine::GameObject* character() const { return character_.Get(); }
    /// The followed character's attribute set, or null.
    [[nodiscard]] AttributeManager* attributes() const {
        return character_ ? character_->GetComponent<AttributeManager>() : nullptr;
    }
    /// The followed attribute, or null. Do not keep the pointer past this frame.
    [[nodiscard]] Attribute* attribute() const {
        AttributeManager* set = attributes();
        return set ? set->GetAttribute(attributeName) : nullptr;
    }
    /// The bar's fill: the attribute's value over its maximum (0 without an attribute).
    [[nodiscard]] float fill() const {
        const Attribute* a = attribute();
        return a && a->maxValue > a->minValue ? (a->value - a->minValue) / (a->maxValue - a->minValue) : 0.0f;
    }
    /// Puts the followed attribute back to its initial value (nothing without one).
    void ResetAttribute() {
        if (AttributeManager* set = attributes())
            set->ResetValue(attributeName);
    }

private:
    engine::Ref<engine::GameObject> character_;
};

}  // namespace kits
