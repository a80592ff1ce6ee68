#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace game {

/// The slot of a pooled traffic vehicle in the traffic spawner's car list. The spawner's
/// registration hook attaches it; the drive sources use it to take the vehicle out of the traffic
/// while the player has it and to give it back once the player has left it behind.
class A_CarIndex : public engine::MonoBehaviour {
public:
    /// Where a returned vehicle is parked, inactive, until the spawner places it again.
    static constexpr engine::Vector3 kParkPosition{50000.0f, 50000.0f, 50000.0f};

    int myIndex = 0;

    /// The spawner's registration hook: `vehicle` was registered in `slot`.
    static void OnVehicleRegistered(engine::GameObject& vehicle, int slot);

    /// Take-out, as the player begins to board: the route in the traffic package is reset, the
    /// slot emptied, the package's car and AI components switched off and, with `stopAI`, the AI
    /// told to stop. False (nothing changed, logged error) without a spawner, a traffic AI on the
    /// vehicle, or a slot in the car list.
    bool TakeOutOfTraffic(bool stopAI = true);
    /// Return, once the player has left the vehicle behind: the package's components on again, the
    /// slot holding the vehicle's traffic AI again, the vehicle parked at kParkPosition and
    /// deactivated. False (nothing changed, logged error) as for TakeOutOfTraffic.
    bool ReturnToTraffic();

private:
    [[nodiscard]] bool CanHandOver() const;
};

}  // namespace game
