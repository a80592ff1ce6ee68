#include "tests/support/GameTest.h"

#include "platform/audio/AudioClips.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
void ResetEverything() {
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
