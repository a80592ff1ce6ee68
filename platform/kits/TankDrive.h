#pragma once

#include "platform/kits/Drive.h"

namespace kits {

/// The tank copy of the drive ability (tank and battle car): the car ability, edits included, that
/// drives only ITankDriveSource sources. It answers the car's own animator events; only the copy
/// that is boarding or leaving acts on them. Main thread only.
class TankDrive : public Drive {
protected:
    [[nodiscard]] bool Accepts(IDriveSource& source) const override;
};

}  // namespace kits
