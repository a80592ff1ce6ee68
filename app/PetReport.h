#pragma once

#include <string>
#include <vector>

namespace app {

/// The `pet` command's answer: the pet in the open world, then the ball in play, if any:
///     pet NAME model=MODEL state=follow|fetch|disabled shown=yes|no throws=N position=X Y Z distance=D
///     ball NAME state=held|moving|still position=X Y Z distance=D
/// `throws` is the free throws left (0: the fetch button asks for a video); `shown` is no while the
/// player is hidden (in a vehicle, in the water, on the phone); D from the player, metres. Nothing
/// outside the open world.
std::vector<std::string> PetLines();

}  // namespace app
