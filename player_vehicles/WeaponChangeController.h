#pragma once

#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {
class Image;
}

namespace game {

/// The HUD's weapon icon: follows the gun in the player's hands (the item-set manager tells it).
/// Item sets 0, 1, 2 and 4 show their sprite, 3 hides the icon, others change nothing. Main thread only.
class WeaponChangeController : public engine::MonoBehaviour {
public:
    static inline engine::Ref<WeaponChangeController> Instance;

    /// Sprites of the five item sets.
    std::vector<std::string> weapons;
    engine::Ref<engine::Image> img;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeWeapon(int index);

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
