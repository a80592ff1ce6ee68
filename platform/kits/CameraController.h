#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The character-controller package's camera controller: the on-foot view that follows the
/// character from behind and serves as its look source. It finds the object tagged "Player" that
/// carries a locomotion when it starts without a character. Main thread only.
class CameraController : public engine::MonoBehaviour {
public:
    /// Offset from the character, in the character's frame (metres).
    engine::Vector3 offset{0.0f, 2.0f, -4.0f};

    void Start() override;
    void LateUpdate() override;

    /// Follows `character` and becomes its locomotion's look source (null detaches).
    void SetCharacter(engine::GameObject* character);
    [[nodiscard]] engine::GameObject* character() const { return character_.Get(); }

private:
    engine::Ref<engine::GameObject> character_;
};

}  // namespace kits
