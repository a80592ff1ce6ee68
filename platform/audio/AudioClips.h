#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"

namespace engine {

/// The game's sounds by resource name. The content registers every clip once; registrations
/// survive Runtime::Reset (like templates) and are dropped by Clear (the test fixture calls it).
/// Loads in flight are dropped by Runtime::Reset. Main thread only.
class AudioClips {
public:
    /// Registers (or replaces) a clip and returns it.
    static AudioClip Register(const std::string& name, float lengthSeconds);
    /// The registered clip, or an empty clip when the name is unknown.
    [[nodiscard]] static AudioClip Get(const std::string& name);
    [[nodiscard]] static bool Has(const std::string& name);
    [[nodiscard]] static std::vector<std::string> Names();
    /// Forgets every registered clip.
    static void Clear();

    /// Starts loading `name`; `done` runs with the clip (empty when unknown) at the start of a
    /// later frame (after loadDelayFrames frames), before that frame's Start and Update. Returns
    /// the request id (never 0).
    static int LoadAsync(const std::string& name, std::function<void(AudioClip)> done);
    /// The same, as a request to poll instead of a callback.
    [[nodiscard]] static AudioClipRequest LoadAsync(const std::string& name);
    /// Drops a load in flight: its callback never runs and its request never becomes done.
    /// Unknown or finished ids are ignored.
    static void Cancel(int requestId);
    /// Loads not yet completed.
    [[nodiscard]] static int pendingCount();

    /// Frames a load takes (at least 1; 1 by default, also after Runtime::Reset).
    [[nodiscard]] static int loadDelayFrames();
    static void SetLoadDelayFrames(int frames);

private:
    friend class AudioSystem;
    static void CompleteDueLoads();
    static void ResetLoads();
};

}  // namespace engine
