/*
 * Collects the groups into `arr` once at start and gives each the `IsActive` value of that moment.
 */
#include "flow/EnableOrDisableLods.h"
#include "platform/engine/GameObject.h"

namespace game {

void EnableOrDisableLods::Start() {
    arr.clear();
    for (kits::LODGroup* group : GetComponentsInChildren<kits::LODGroup>()) {
        arr.emplace_back(group);
        group->SetEnabled(IsActive);
    }
}

}  // namespace game
