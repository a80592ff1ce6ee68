#pragma once

#include "platform/engine/Runtime.h"
#include "platform/kits/Drive.h"

namespace kits {

/// The flyer copy of the drive ability (jetpack, balloon, drone-kit helicopter): drives only
/// IJetDriveSource sources and answers "OnAnimatorEnteredJetPack" / "OnAnimatorExitedJetPack".
/// As BikeDrive, with its own static latch `isvalid` (cleared by the flyer's GoingForVehicle,
/// re-armed by its ExitedVehicle), and it logs "Ability Started" when it starts. Main thread only.
class JetPackDrive : public Drive {
public:
    static constexpr const char* kEnteredEvent = "OnAnimatorEnteredJetPack";
    static constexpr const char* kExitedEvent = "OnAnimatorExitedJetPack";

    JetPackDrive() : Drive(kEnteredEvent, kExitedEvent) {}

    /// The flyer latch, shared by every flyer ability; reset to true with the runtime.
    static inline bool isvalid = true;

protected:
    [[nodiscard]] bool Accepts(IDriveSource& source) const override;
    void ArmLatch() override { isvalid = true; }
    [[nodiscard]] bool GathersOnEveryRequest() const override { return true; }
    void OnAbilityStarting() override;
    [[nodiscard]] bool RearmsAfterExit() const override { return false; }
    [[nodiscard]] bool LogsStopRequest() const override { return false; }
    [[nodiscard]] bool LogsOverlap() const override { return true; }

private:
    static inline engine::ResetHook resetLatch{[] { isvalid = true; }};
};

}  // namespace kits
