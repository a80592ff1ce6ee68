#include "platform/audio/AudioLog.h"

#include <deque>

namespace engine {

namespace {
std::deque<AudioEvent>& Log() {
    static std::deque<AudioEvent> log;
    return log;
}
}  // namespace

std::vector<AudioEvent> AudioLog::Events() {
    return {Log().begin(), Log().end()};
}

void AudioLog::Clear() {
    Log().clear();
}

int AudioLog::Count(AudioEventKind kind, std::string_view clip) {
    int n = 0;
    for (const AudioEvent& e : Log()) {
        if (e.kind == kind && (clip.empty() || e.clip == clip))
            ++n;
    }
    return n;
}

void AudioLog::Record(AudioEvent event) {
    auto& log = Log();
    // A long session plays thousands of sounds; the record keeps the recent ones.
    if (log.size() >= static_cast<std::size_t>(kMaxEvents))
        log.pop_front();
    log.push_back(std::move(event));
}

}  // namespace engine
