#pragma once

#include <ostream>

#include "platform/engine/Vector3.h"

namespace game {
class HeliManager;
}

namespace app {

/// The rewarded helicopter the player flies, or null.
game::HeliManager* FlownRewardedHeli();

/// `aim` while flying it: points its guns at `point`.
void AimHeliGuns(game::HeliManager& heli, const engine::Vector3& point, std::ostream& out);

/// `fire N` while flying it: N machine-gun rounds at the gun's pace, then the clock runs until they
/// are spent; prints what each hit took.
void FireHeliGun(game::HeliManager& heli, int rounds, std::ostream& out);

}  // namespace app
