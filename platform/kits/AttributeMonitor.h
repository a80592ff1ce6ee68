#pragma once

#include "platform/engine/Engine.h"
#include "platform/kits/AttributeManager.h"

namespace kits {

/// The character-controller package's HUD bar that follows one attribute of a character.
class AttributeMonitor : public engine::MonoBehaviour {
public:
    /// Follows the attributes of `character` (null detaches). The character need not carry an
    /// AttributeManager yet; attributes() then reads empty.
    void SetCharacter(engine::GameObject* character) { character_ = character; }
    [[nodiscard]] engine::GameObject* character() const { return character_.Get(); }
    /// The followed character's attribute set, or null.
    [[nodiscard]] AttributeManager* attributes() const {
        return character_ ? character_->GetComponent<AttributeManager>() : nullptr;
    }

private:
    engine::Ref<engine::GameObject> character_;
};

}  // namespace kits
