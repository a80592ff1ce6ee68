/*
 * Accepts only sources that a runtime cast shows to be flyers, and sets marginDelay when the
 * ability starts.
 */
#include "platform/kits/JetPackDrive.h"

#include "platform/engine/Debug.h"
#include "platform/kits/IJetDriveSource.h"

namespace kits {

bool JetPackDrive::Accepts(IDriveSource& source) const {
    return dynamic_cast<IJetDriveSource*>(&source) != nullptr;
}

void JetPackDrive::OnAbilityStarting() {
    marginDelay = true;
    engine::Debug::Log("Ability Started");
}

}  // namespace kits
