#pragma once

#include "platform/engine/Runtime.h"
#include "platform/kits/Drive.h"

namespace kits {

/// The motorbike copy of the drive ability: drives only IBikeDriveSource sources and answers
/// "OnAnimatorEnteredBike" / "OnAnimatorExitedBike". Its latch is the static `isvalid` (armed
/// whenever no bike is in range; the bike's source clears and re-arms it); every start-location
/// request calls GoingForVehicle; starting sets marginDelay, so the pull to the seat begins a
/// second later. Main thread only.
class BikeDrive : public Drive {
public:
    static constexpr const char* kEnteredEvent = "OnAnimatorEnteredBike";
    static constexpr const char* kExitedEvent = "OnAnimatorExitedBike";

    BikeDrive() : Drive(kEnteredEvent, kExitedEvent) {}

    /// The bike latch, shared by every bike ability; reset to true with the runtime.
    static inline bool isvalid = true;

protected:
    [[nodiscard]] bool Accepts(IDriveSource& source) const override;
    void ArmLatch() override { isvalid = true; }
    [[nodiscard]] bool GathersOnEveryRequest() const override { return true; }
    void OnAbilityStarting() override { marginDelay = true; }
    [[nodiscard]] bool RearmsAfterExit() const override { return false; }
    [[nodiscard]] bool LogsStopRequest() const override { return false; }
    [[nodiscard]] bool LogsOverlap() const override { return true; }

private:
    static inline engine::ResetHook resetLatch{[] { isvalid = true; }};
};

}  // namespace kits
