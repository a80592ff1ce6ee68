#pragma once

#include <string>

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

/// "play", "one-shot", "stop", "pause", "unpause".
[[nodiscard]] const char* ToString(AudioEventKind kind);

/// One call on an audio source, as AudioLog records it.
struct AudioEvent {
    std::string source;  // name of the source's object
    std::string clip;    // clip played (the source's clip for stop and pause; may be empty)
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 1.0f;  // source volume × one-shot scale, 0..1 (the listener volume is not applied)
    bool mute = false;    // the source was muted
    float time = 0.0f;    // unscaled seconds since start-up
    int frame = 0;        // Time::frameCount() at the call
};

}  // namespace engine
