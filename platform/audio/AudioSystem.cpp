#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {

struct AudioSystemHooks {
    AudioSystemHooks() {
        Runtime::AddFrameStartHook([] { AudioSystem::FrameStart(); });
        Runtime::AddResetHook([] { AudioSystem::Reset(); });
    }
};

namespace {
// Registered at start-up rather than on first use: the frame loop walks its hook list while
// running hooks, so a hook must never be added from inside one (a clip callback, say).
const AudioSystemHooks kHooks;
}  // namespace

void AudioSystem::EnsureHooked() {}

void AudioSystem::FrameStart() {
    AudioSource::AdvanceAll(Time::unscaledDeltaTime());
    AudioClips::CompleteDueLoads();
}

void AudioSystem::Reset() {
    AudioLog::Clear();
    AudioListener::ResetSettings();
    AudioClips::ResetLoads();
}

}  // namespace engine
