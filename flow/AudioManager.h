#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

/// The open world's sound effects and car radio. Other parts reach it through `Instance` and ask
/// for death cries, explosions, doors and the mission sounds; the radio loads its songs by name
/// when they are wanted, and only the last song asked for plays. Main thread only.
class AudioManager : public engine::MonoBehaviour {
public:
    AudioManager();

    /// The manager of the loaded scene; empty before it wakes and once it is gone.
    static inline engine::Ref<AudioManager> Instance;

    std::vector<engine::AudioClip> menDieClips;
    std::vector<engine::AudioClip> womenDieClips;
    std::vector<engine::AudioClip> explosionClips;
    std::vector<engine::AudioClip> doorCarOpenClips;
    std::vector<engine::AudioClip> doorCarCloseClips;
    engine::AudioClip missionCompleteClip;
    engine::AudioClip exitCarFrictionClip;
    engine::AudioClip objectCollectClip;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> hitAudioSource;
    engine::Ref<engine::AudioSource> extraAudioSource;
    engine::Ref<engine::AudioSource> radioAudioSource;
    engine::Ref<engine::Text> songNameDiplayer;
    /// The active scene's name, taken when the manager is enabled.
    std::string activeScene;
    std::vector<engine::AudioClip> songs;
    /// The radio's songs: resource names of the clips, also shown as their titles.
    std::vector<std::string> songsName;
    int songIndex = 0;
    /// The song load in progress (the newest one).
    engine::AudioClipRequest resourcesRequest;

    void Awake() override;
    void OnEnable() override;

    // Each plays on its source and cuts what that source was playing; an empty list plays nothing.
    void PlayMenDieAudio();
    void PlayWomenDieAudio();
    void PlayCarExplosionClip();
    void OpenCarDoorClip();
    void CloseCarDoorClip();
    void PlayExitCarFrictionClip();
    // One-shots over whatever the extra source plays.
    void PlayMissionCompleteAudio();
    void PlayObjectCollectedAudio();

    /// A random song, only in the scene "OpenWorld".
    void PlayRadioSong();
    /// The next song (after the last: the first); nothing without songs.
    void PlayNextSong();
    /// The previous song (before the first: the last); nothing without songs.
    void PlayPreviousSong();
    /// Stops the radio, and any song still loading, so nothing starts once the radio is off.
    void StopRadio();

private:
    static void PlayRandom(const std::vector<engine::AudioClip>& clips, engine::AudioSource* source);
    void ShowAndLoadSong();
    engine::Routine LoadSong();

    std::vector<engine::RoutineHandle> loads_;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
