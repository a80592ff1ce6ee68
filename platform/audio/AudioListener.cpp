/*
 * Holds the master volume and the pause flag that all listeners share, in one static settings
 * object. The setters check for the main thread first; the getters read the object directly.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Mathf.h"

namespace engine {

namespace {
struct ListenerSettings {
    float volume = 1.0f;
    bool paused = false;
};
ListenerSettings& Settings() {
    static ListenerSettings settings;
    return settings;
}
}  // namespace

float AudioListener::volume() {
    return Settings().volume;
}

void AudioListener::SetVolume(float volume) {
    AssertMainThread("AudioListener.volume");
    AudioSystem::EnsureHooked();
    // NaN is turned away before the clamp and the old volume stays; 1.5 is stored as 1 and -0.2 as
    // 0.
    if (std::isnan(volume))
        return;
    Settings().volume = Mathf::Clamp01(volume);
}

bool AudioListener::pause() {
    return Settings().paused;
}

void AudioListener::SetPause(bool paused) {
    AssertMainThread("AudioListener.pause");
    AudioSystem::EnsureHooked();
    Settings().paused = paused;
}

void AudioListener::ResetSettings() {
    Settings() = ListenerSettings{};
}

}  // namespace engine
