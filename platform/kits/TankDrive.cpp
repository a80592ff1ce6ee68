/*
 * Narrows the base drive to sources that also implement ITankDriveSource.
 */
#include "platform/kits/TankDrive.h"

#include "platform/kits/ITankDriveSource.h"

namespace kits {

bool TankDrive::Accepts(IDriveSource& source) const {
    return dynamic_cast<ITankDriveSource*>(&source) != nullptr;
}

}  // namespace kits
