#pragma once

#include "platform/kits/IDriveSource.h"

namespace game {

/// The car drive ability's source contract. It belongs to the character package (the ability
/// lives there and calls it); the game added GoingForVehicle to it.
using IDriveSource = kits::IDriveSource;

}  // namespace game
