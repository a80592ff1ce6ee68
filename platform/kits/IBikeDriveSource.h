#pragma once

#include "platform/kits/IDriveSource.h"

namespace kits {

/// The drive-source contract of the motorbike copy of the drive ability (BikeDrive): the same ten operations
/// as IDriveSource, in the same order. Only that copy of the ability accepts it; the car ability ignores it.
class IBikeDriveSource : public IDriveSource {};

}  // namespace kits
