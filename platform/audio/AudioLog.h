#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioEvent.h"

namespace engine {

/// The record of what the game asked to hear: every Play (that had a clip to play),
/// PlayOneShot, Stop, Pause and UnPause on a source, in call order. Keeps the latest
/// kMaxEvents. Cleared by Runtime::Reset. Main thread only.
class AudioLog {
public:
    static constexpr int kMaxEvents = 10000;

    [[nodiscard]] static std::vector<AudioEvent> Events();
    static void Clear();
    /// Events of `kind`, optionally only those of clip `clip` (empty = any clip).
    [[nodiscard]] static int Count(AudioEventKind kind, std::string_view clip = {});

    /// Appends an event (AudioSource does this).
    static void Record(AudioEvent event);
};

}  // namespace engine
