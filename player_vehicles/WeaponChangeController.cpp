/*
 * Swaps or hides a HUD image when the item-set manager reports a new index. Awake registers the
 * handler, which reaches the object through the static Instance, and OnDestroy unregisters it.
 */
#include "player_vehicles/WeaponChangeController.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/ItemSetManager.h"
#include "platform/ui/Image.h"

namespace game {

void WeaponChangeController::Awake() {
    Instance = this;
    kits::ItemSetManager::SetItemSetChangeHandler([](int index) {
        if (WeaponChangeController::Instance)
            WeaponChangeController::Instance->ChangeWeapon(index);
    });
}

void WeaponChangeController::OnDestroy() {
    // Only the current instance clears the handler; otherwise an older one destroyed late would
    // cut off its successor.
    if (Instance.Get() == this)
        kits::ItemSetManager::SetItemSetChangeHandler(nullptr);
}

void WeaponChangeController::Start() {
    if (img && !weapons.empty())
        img->SetSprite(weapons.front());
}

void WeaponChangeController::ChangeWeapon(int index) {
    if (!img)
        return;
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 4:
            // With three sprites, index 4 stops here and leaves the icon as it was, hidden or not.
            if (static_cast<std::size_t>(index) >= weapons.size())
                return;
            if (!img->gameObject()->activeSelf())
                img->gameObject()->SetActive(true);
            img->SetSprite(weapons[static_cast<std::size_t>(index)]);
            break;
        case 3:
            img->gameObject()->SetActive(false);
            break;
        default:
            break;
    }
}

}  // namespace game
