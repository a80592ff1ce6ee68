/*
 * Holds the player's car in one shared Ref, which registering overwrites and reading resolves to a
 * plain pointer.
 */
#include "platform/kits/VKT_SceneManager.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/VKT_CarControllerV3.h"

namespace kits {

engine::Ref<VKT_CarControllerV3>& VKT_SceneManager::vehicle() {
    static engine::Ref<VKT_CarControllerV3> current;
    // Made on the first call, before the Ref can hold a car.
    static const engine::ResetHook reset{[] { current.Reset(); }};
    return current;
}

VKT_CarControllerV3* VKT_SceneManager::activePlayerVehicle() {
    return vehicle().Get();
}

void VKT_SceneManager::RegisterPlayerVehicle(VKT_CarControllerV3* car) {
    vehicle() = car;
}

}  // namespace kits
