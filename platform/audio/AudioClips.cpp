/*
 * Keeps the table of named clips and the queue of loads that finish some frames after they were
 * asked for. Both LoadAsync forms go through Queue, which gives the load an id and a due frame.
 * CompleteDueLoads later takes the due entries out, looks up their clips and reports through the
 * shared request state and the optional callback. All of it lives in one function-local state
 * object.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

struct PendingLoad {
    int id;
    std::string name;
    int dueFrame;
    std::function<void(AudioClip)> done;
    std::shared_ptr<AudioClipRequest::State> state;
};

struct ClipState {
    std::map<std::string, AudioClip> clips;
    std::vector<PendingLoad> pending;
    // Cancel searches this list as well as pending, because a due load has already left pending
    // while its batch is running.
    std::vector<int> dispatching;  // ids of due loads whose callbacks have not run yet
    int nextId = 1;
    int delayFrames = 1;
};

ClipState& State() {
    static ClipState state;
    return state;
}

PendingLoad& Queue(const std::string& name, std::function<void(AudioClip)> done) {
    AssertMainThread("AudioClips.LoadAsync");
    AudioSystem::EnsureHooked();
    auto& s = State();
    int id = s.nextId++;
    auto state = std::make_shared<AudioClipRequest::State>();
    state->id = id;
    // With a delay of 1, a load asked for in frame 10 is due in frame 11; one queued by a callback
    // in frame 11 waits until 12.
    s.pending.push_back({id, name, Time::frameCount() + s.delayFrames, std::move(done), std::move(state)});
    // The reference points into the vector, so callers must read from it before pending changes
    // again.
    return s.pending.back();
}

}  // namespace

AudioClip AudioClips::Register(const std::string& name, float lengthSeconds) {
    AudioClip clip(name, lengthSeconds);
    State().clips[name] = clip;
    return clip;
}

AudioClip AudioClips::Get(const std::string& name) {
    auto& clips = State().clips;
    auto it = clips.find(name);
    return it == clips.end() ? AudioClip{} : it->second;
}

bool AudioClips::Has(const std::string& name) {
    return State().clips.count(name) != 0;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [name, clip] : State().clips)
        out.push_back(name);
    return out;
}

void AudioClips::Clear() {
    State().clips.clear();
}

int AudioClips::LoadAsync(const std::string& name, std::function<void(AudioClip)> done) {
    return Queue(name, std::move(done)).id;
}

AudioClipRequest AudioClips::LoadAsync(const std::string& name) {
    return AudioClipRequest(Queue(name, nullptr).state);
}

void AudioClips::Cancel(int requestId) {
    auto& s = State();
    std::erase_if(s.pending, [requestId](const PendingLoad& p) { return p.id == requestId; });
    std::erase(s.dispatching, requestId);
}

int AudioClips::pendingCount() {
    return static_cast<int>(State().pending.size());
}

int AudioClips::loadDelayFrames() {
    return State().delayFrames;
}

void AudioClips::SetLoadDelayFrames(int frames) {
    // At least one frame, so a load queued while a batch completes cannot fall due in that same
    // frame.
    State().delayFrames = std::max(1, frames);
}

void AudioClips::CompleteDueLoads() {
    auto& s = State();
    if (s.pending.empty())
        return;
    // Take the due loads out first: their callbacks may start or cancel other loads.
    int frame = Time::frameCount();
    std::vector<PendingLoad> due;
    std::erase_if(s.pending, [&](PendingLoad& p) {
        if (p.dueFrame > frame)
            return false;
        due.push_back(std::move(p));
        return true;
    });
    // Every id is listed before the first callback runs, so that callback can already cancel any
    // later load of the batch.
    for (auto& p : due)
        s.dispatching.push_back(p.id);
    for (auto& p : due) {
        // A callback earlier in this batch may have cancelled a later load.
        auto it = std::find(s.dispatching.begin(), s.dispatching.end(), p.id);
        if (it == s.dispatching.end())
            continue;
        s.dispatching.erase(it);
        // The name is looked up on completion, not on request, so a clip registered in between is
        // still found.
        p.state->clip = Get(p.name);
        // Set after the clip and before the callback, so whoever sees done also sees the final
        // clip.
        p.state->done = true;
        if (p.done)
            p.done(p.state->clip);
    }
}

void AudioClips::ResetLoads() {
    auto& s = State();
    // Registered clips and nextId are left alone, so an id from before the reset does not match a
    // later load.
    s.pending.clear();
    s.dispatching.clear();
    s.delayFrames = 1;
}

}  // namespace engine
