#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEvent.h"
#include "platform/engine/Behaviour.h"

namespace engine {

/// Plays clips. Nothing is heard: each call is recorded in AudioLog, and the source keeps its
/// playback position in real (unscaled) time, so a clip that does not loop stops by itself once
/// its length (÷ |pitch|) has passed. The position advances at the start of each frame, not
/// while the audio listener is paused (unless ignoreListenerPause). Main thread only.
class AudioSource : public Behaviour {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    [[nodiscard]] const AudioClip& clip() const { return clip_; }
    /// Changing the clip stops what the source is playing (one-shots keep playing).
    void SetClip(AudioClip clip);

    /// Plays the clip from the start, or resumes it when paused. Without a clip nothing happens;
    /// on a disabled source or inactive object a warning is logged and nothing plays.
    void Play();
    /// Plays `clip` over whatever the source plays, at volume × volumeScale. Needs a clip (an
    /// empty one logs an error) and an enabled source on an active object.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    /// Stops the clip and the one-shots and rewinds.
    void Stop();
    /// Holds playback (clip and one-shots) where it is; UnPause or Play continue from there.
    void Pause();
    void UnPause();
    /// Playing (the clip or a one-shot) and not paused.
    [[nodiscard]] bool isPlaying() const;
    /// Playback position of the clip in seconds.
    [[nodiscard]] float time() const { return position_; }

    /// 0..1 (values outside are clamped; NaN is ignored).
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    /// Playback speed, -3..3 (clamped); 1 by default.
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// Plays the clip whenever the source is enabled (true by default).
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    /// Keeps playing while the audio listener is paused (menus' sounds).
    [[nodiscard]] bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    static void AdvanceAll(float realSeconds);
    void Advance(float realSeconds);
    void Record(AudioEventKind kind, const AudioClip& clip, float volume) const;
    [[nodiscard]] bool CanPlay() const;
    void Halt();

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;

    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    std::vector<float> oneShots_;  // seconds left of each one-shot
};

}  // namespace engine
