/*
 * Simulates playback without sound. Play, PlayOneShot, Stop, Pause and UnPause change a few state
 * fields and write an event to AudioLog, while AdvanceAll moves each live source on by the real
 * time passed. The main clip is tracked by a position that counts up, each one-shot by the seconds
 * it has left. One pause flag covers both, so pausing or resuming affects them together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Live sources; each adds itself on construction and leaves on destruction, so the list
// empties when a runtime reset destroys the objects.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// Seconds of real time a clip of `length` lasts at `pitch`; pitch 0 never ends.
float Duration(float length, float pitch) {
    // The sign of the pitch is dropped: a 3 second clip lasts 1.5 seconds at pitch 2 and at pitch
    // -2.
    float speed = std::fabs(pitch);
    return speed > 0.0f ? length / speed : INFINITY;
}

}  // namespace

AudioSource::AudioSource() {
    AudioSystem::EnsureHooked();
    Sources().push_back(this);
}

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      ignoreListenerPause_(other.ignoreListenerPause_) {
    // A copy starts silent; it plays on enable when playOnAwake asks for it.
    Sources().push_back(this);
}

AudioSource::~AudioSource() {
    std::erase(Sources(), this);
}

void AudioSource::SetClip(AudioClip clip) {
    // Assigning the clip already set must not interrupt it, so playback is reset only for a
    // different one.
    if (clip == clip_)
        return;
    clip_ = std::move(clip);
    playing_ = false;
    position_ = 0.0f;
    // One-shots survive a clip change; while some remain, the pause flag still holds them and must
    // stay.
    if (oneShots_.empty())
        paused_ = false;
}

bool AudioSource::CanPlay() const {
    return isActiveAndEnabled() && !IsPendingDestroy();
}

void AudioSource::Record(AudioEventKind kind, const AudioClip& clip, float volume) const {
    AudioLog::Record({gameObject() ? gameObject()->name() : std::string(), clip.name(), kind, volume, mute_,
                      Time::unscaledTime(), Time::frameCount()});
}

void AudioSource::Play() {
    AssertMainThread("AudioSource.Play");
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!clip_)
        return;
    // Only a paused main clip resumes at its position. If just one-shots were paused, the other
    // branch releases them too and starts the clip from 0.
    if (paused_ && playing_) {
        paused_ = false;
    } else {
        paused_ = false;
        playing_ = true;
        position_ = 0.0f;
    }
    Record(AudioEventKind::Play, clip_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AssertMainThread("AudioSource.PlayOneShot");
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (std::isnan(volumeScale))
        volumeScale = 1.0f;
    // The time left is fixed with the pitch of this moment; a later SetPitch does not change
    // one-shots already running.
    oneShots_.push_back(Duration(clip.length(), pitch_));
    // The scale may exceed 1, but the logged product may not: volume 0.5 with scale 3 is recorded
    // as 1.
    Record(AudioEventKind::OneShot, clip, Mathf::Clamp01(volume_ * volumeScale));
}

// Silences the source without logging, so OnDisable can use it and leave no Stop event; Stop adds
// the event itself.
void AudioSource::Halt() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Stop() {
    AssertMainThread("AudioSource.Stop");
    Halt();
    Record(AudioEventKind::Stop, clip_, volume_);
}

void AudioSource::Pause() {
    AssertMainThread("AudioSource.Pause");
    // An idle source does not become paused, yet the call is logged all the same.
    if (playing_ || !oneShots_.empty())
        paused_ = true;
    Record(AudioEventKind::Pause, clip_, volume_);
}

void AudioSource::UnPause() {
    AssertMainThread("AudioSource.UnPause");
    paused_ = false;
    Record(AudioEventKind::UnPause, clip_, volume_);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume))
        return;
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch))
        return;
    pitch_ = Mathf::Clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_)
        Play();
}

// A source that is switched off (or whose object is hidden) goes silent, as on the device.
void AudioSource::OnDisable() {
    Halt();
}

void AudioSource::Advance(float realSeconds) {
    if (paused_ || realSeconds <= 0.0f)
        return;
    if (AudioListener::pause() && !ignoreListenerPause_)
        return;
    // Clip seconds, not real ones: 0.1 real seconds at pitch 2 move the position by 0.2. A
    // negative pitch also counts upwards.
    float played = realSeconds * std::fabs(pitch_);
    if (playing_) {
        position_ += played;
        float length = clip_.length();
        if (loop_) {
            // Keeps the overshoot, so a 2 second loop that reaches 2.3 goes on at 0.3. The length
            // test avoids fmod by zero, which would give NaN.
            if (length > 0.0f)
                position_ = std::fmod(position_, length);
        } else if (position_ >= length) {
            playing_ = false;
            position_ = 0.0f;
        }
    }
    // Duration already divided by the pitch, so real seconds are subtracted here and not the
    // scaled amount.
    for (float& left : oneShots_)
        left -= realSeconds;
    std::erase_if(oneShots_, [](float left) { return left <= 0.0f; });
}

void AudioSource::AdvanceAll(float realSeconds) {
    // Advancing calls no game code, so the list cannot change underneath.
    for (AudioSource* s : Sources())
        s->Advance(realSeconds);
}

}  // namespace engine
