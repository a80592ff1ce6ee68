#pragma once

#include <string>
#include <vector>

namespace app {

/// The `traffic` command's answer: one line per traffic vehicle (in car-list slot order), then one
/// per pedestrian (in scene order):
///     car SLOT NAME state=STATE speed=S position=X Y Z
///     pedestrian NAME state=STATE speed=S position=X Y Z
/// A car's STATE is `driving` (in the city), `parked` (waiting, inactive, for the spawner to place
/// it) or `taken` (its slot is empty: the player has it); a pedestrian's is `walking`, `waiting`
/// (the system has not started it) or `down` (out of health). Speeds in m/s with two decimals,
/// positions in metres with two decimals. No lines outside the open world.
std::vector<std::string> TrafficLines();

}  // namespace app
