/*
 * Builds a named clip whose length is finite and not negative.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), valid_(true) {
    // Infinity passes the > 0 test above, so it needs its own check.
    if (std::isinf(length_))
        length_ = 0.0f;
}

}  // namespace engine
