#include "tests/support/GameTest.h"

#include "platform/audio/AudioClips.h"
#include "platform/engine/Runtime.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {
void ResetEverything() {
    // Before the objects go: the adapters hold the last handles, and the networks' final answers
    // land in the main-thread queue, which the reset then clears.
    sdk::AdmobSdk::ResetShared();
    sdk::MaxSdk::ResetShared();
    engine::Runtime::ResetAll();
    engine::AudioClips::Clear();  // clip registrations are content, kept by Reset like templates
    engine::PlayerPrefs::ResetForTests();
    os::DeviceClock::Reset();
    os::DeviceInfo::Reset();
    os::SystemServices::Reset();
}
}  // namespace

GameTest::GameTest() {
    ResetEverything();
}

GameTest::~GameTest() {
    ResetEverything();
}
