#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

/// The traffic side of the traffic and pedestrian package, on the root of the city's road network:
/// the roads below it carry traffic once the system has been initialised around the player, and
/// vehicles the player takes over are excluded from it. Main thread only.
class TrafficSystem : public engine::MonoBehaviour {
public:
    /// Starts the system around `player`. A null player is refused with a logged warning and the
    /// system stays off.
    void Initialize(engine::Transform* player);
    [[nodiscard]] bool initialized() const { return initialized_; }
    /// The player the system was initialised with (empty before, or once it is gone).
    [[nodiscard]] engine::Transform* player() const { return player_.Get(); }

    /// Stops counting `vehicle` as the system's traffic (the player has it). Null is ignored.
    void ExcludeVehicle(engine::GameObject* vehicle);
    /// Counts `vehicle` as traffic again. Null is ignored.
    void IncludeVehicle(engine::GameObject* vehicle);
    [[nodiscard]] bool IsExcluded(const engine::GameObject* vehicle) const;

private:
    engine::Ref<engine::Transform> player_;
    bool initialized_ = false;
    std::vector<engine::Ref<engine::GameObject>> excluded_;
};

}  // namespace kits
