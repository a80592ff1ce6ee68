#pragma once

#include "platform/kits/IDriveSource.h"

namespace kits {

/// The drive-source contract of the tank copy of the drive ability (TankDrive): the same ten operations as
/// IDriveSource, in the same order. Only that copy of the ability accepts it; the car ability ignores it.
class ITankDriveSource : public IDriveSource {};

}  // namespace kits
