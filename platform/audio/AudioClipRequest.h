#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

/// An asynchronous clip load that the caller polls (once per frame, as a routine would).
/// Copies share the same load. An empty request (default-constructed) is never done.
class AudioClipRequest {
public:
    struct State {
        int id = 0;
        bool done = false;
        AudioClip clip;
    };

    AudioClipRequest() = default;
    explicit AudioClipRequest(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    /// True once the load has completed (on a later frame than the request).
    [[nodiscard]] bool isDone() const { return state_ && state_->done; }
    /// The loaded clip once done; empty before, or when no clip has that name.
    [[nodiscard]] AudioClip asset() const { return isDone() ? state_->clip : AudioClip{}; }
    /// Id for AudioClips::Cancel; 0 for an empty request.
    [[nodiscard]] int id() const { return state_ ? state_->id : 0; }
    [[nodiscard]] bool IsValid() const { return state_ != nullptr; }

private:
    std::shared_ptr<const State> state_;
};

}  // namespace engine
