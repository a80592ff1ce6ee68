#pragma once

namespace engine {

/// Internal to platform/audio: plugs the audio stand-in into the frame loop. At the start of
/// every frame the playing sources advance by the frame's real time, then due clip loads
/// complete; Runtime::Reset clears the log, the listener settings and the loads in flight.
/// The hooks are registered during static initialisation, before any frame runs.
class AudioSystem {
public:
    /// Does nothing; calling it from the other audio classes links the hooks in.
    static void EnsureHooked();

private:
    static void FrameStart();
    static void Reset();
    friend struct AudioSystemHooks;
};

}  // namespace engine
