#pragma once

#include "platform/engine/Behaviour.h"

namespace engine {

/// The ears of the scene (a component on the camera) and the global audio settings. The
/// settings are static: they survive scene loads and are reset by Runtime::Reset.
class AudioListener : public Behaviour {
public:
    /// Master volume 0..1 (values outside are clamped; NaN is ignored). 1 at start.
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);
    /// While paused, sources do not advance (except those that ignore the listener's pause).
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);

private:
    friend class AudioSystem;
    static void ResetSettings();
};

}  // namespace engine
