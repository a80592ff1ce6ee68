#pragma once

#include <string>
#include <vector>

namespace app {

/// The `police` command's answer: one line per police car, then one per officer on foot (both in
/// scene order), then the escape circle while a wanted level runs:
///     car NAME state=pending|hunting|stopped|plain officer=seated|out|none distance=D
///     officer NAME state=out|fighting|dead health=H distance=D
///     escape: radius=R distance=D
/// A car is `pending` until it hunts, `stopped` once it stopped for the player (its officer
/// getting out) and `plain` when it is a car like any other; an officer is `out` until the combat
/// AI on him wakes, then `fighting`. Distances from the player, in metres with two decimals; the
/// escape distance is the player's from the circle's centre. No lines outside the open world.
std::vector<std::string> PoliceLines();

}  // namespace app
