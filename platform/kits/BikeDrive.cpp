/*
 * Limits the drive ability to sources that also implement the bike interface.
 */
#include "platform/kits/BikeDrive.h"

#include "platform/kits/IBikeDriveSource.h"

namespace kits {

bool BikeDrive::Accepts(IDriveSource& source) const {
    return dynamic_cast<IBikeDriveSource*>(&source) != nullptr;
}

}  // namespace kits
