#pragma once

#include "platform/engine/Ref.h"

namespace kits {

class VKT_CarControllerV3;

/// The car-physics package's scene manager: which car the player drives (the fuel gauge and the
/// HUD read it). Cleared by Runtime::Reset. Main thread only.
class VKT_SceneManager {
public:
    /// The registered player vehicle; null when none (or once it is destroyed).
    [[nodiscard]] static VKT_CarControllerV3* activePlayerVehicle();
    /// Makes `car` the player's vehicle (null clears).
    static void RegisterPlayerVehicle(VKT_CarControllerV3* car);
    static void DeRegisterPlayerVehicle() { RegisterPlayerVehicle(nullptr); }

private:
    static engine::Ref<VKT_CarControllerV3>& vehicle();
};

}  // namespace kits
