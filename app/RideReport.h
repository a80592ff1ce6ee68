#pragma once

#include <string>
#include <vector>

namespace kits {
class FlyingHorseController;
}

namespace app {

/// The `rides` command's answer: one line per fairground ride, then the flying horse:
///     ride Train state=idle|riding engine=on|off speed=S position=X Y Z
///     ride RollerCoaster state=idle|riding cart=X Y Z
///     ride FerresWheel state=idle|riding speed=S rider=X Y Z
///     horse Pegasus state=standing|mounted|flying position=X Y Z distance=D
/// (the locomotive's speed in m/s and where it is; where the first cart is; the wheel's speed as
/// the slider set it and where its boarding gondola is; D from the player), then
/// `emoji NAME` for each emoji shown on a ride's panel. Metres with two decimals.
std::vector<std::string> RideLines();

/// `ride: train|rollercoaster|ferriswheel|pegasus` while one runs, for `status`; empty otherwise.
std::string CurrentRide();

/// The flying horse's flight while the player rides it, or null.
kits::FlyingHorseController* RiddenHorse();

}  // namespace app
