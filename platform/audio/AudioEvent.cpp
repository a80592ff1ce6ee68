/*
 * Maps each kind of audio event to a fixed lower-case word.
 */
#include "platform/audio/AudioEvent.h"

namespace engine {

const char* ToString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::OneShot:
            return "one-shot";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::UnPause:
            return "unpause";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "?";
}

}  // namespace engine
