/*
 * Plays sound effects on three audio sources and radio songs on a fourth. Effect calls start their
 * sound at once, while a radio call picks songIndex, shows the title and starts a coroutine that
 * waits for the clip to load. Song loads share resourcesRequest, and their handles are kept in
 * loads_ so that StopRadio can cancel them.
 */
#include "flow/AudioManager.h"

#include "platform/audio/AudioClips.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace game {

namespace {
constexpr const char* kRadioScene = "OpenWorld";
}

AudioManager::AudioManager() {
    RegisterMethod("PlayMenDieAudio", &AudioManager::PlayMenDieAudio);
    RegisterMethod("PlayWomenDieAudio", &AudioManager::PlayWomenDieAudio);
    RegisterMethod("PlayCarExplosionClip", &AudioManager::PlayCarExplosionClip);
    RegisterMethod("OpenCarDoorClip", &AudioManager::OpenCarDoorClip);
    RegisterMethod("CloseCarDoorClip", &AudioManager::CloseCarDoorClip);
    RegisterMethod("PlayExitCarFrictionClip", &AudioManager::PlayExitCarFrictionClip);
    RegisterMethod("PlayMissionCompleteAudio", &AudioManager::PlayMissionCompleteAudio);
    RegisterMethod("PlayObjectCollectedAudio", &AudioManager::PlayObjectCollectedAudio);
    RegisterMethod("PlayRadioSong", &AudioManager::PlayRadioSong);
    RegisterMethod("PlayNextSong", &AudioManager::PlayNextSong);
    RegisterMethod("PlayPreviousSong", &AudioManager::PlayPreviousSong);
    RegisterMethod("StopRadio", &AudioManager::StopRadio);
}

void AudioManager::Awake() {
    Instance = this;
}

// PlayRadioSong tests this copy of the name, which is refreshed when the manager is enabled again
// and not on a scene change in between.
void AudioManager::OnEnable() {
    activeScene = engine::SceneManager::GetActiveScene().name;
}

void AudioManager::PlayRandom(const std::vector<engine::AudioClip>& clips, engine::AudioSource* source) {
    if (clips.empty() || !source)
        return;
    // The upper bound is exclusive: 3 clips give index 0, 1 or 2. The empty list has to be turned
    // away first, as it has no valid index.
    source->SetClip(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
    source->Play();
}

void AudioManager::PlayMenDieAudio() {
    PlayRandom(menDieClips, hitAudioSource);
}
void AudioManager::PlayWomenDieAudio() {
    PlayRandom(womenDieClips, hitAudioSource);
}
void AudioManager::PlayCarExplosionClip() {
    PlayRandom(explosionClips, audioSource);
}
void AudioManager::OpenCarDoorClip() {
    PlayRandom(doorCarOpenClips, audioSource);
}
void AudioManager::CloseCarDoorClip() {
    PlayRandom(doorCarCloseClips, audioSource);
}

void AudioManager::PlayExitCarFrictionClip() {
    if (!extraAudioSource)
        return;
    extraAudioSource->SetClip(exitCarFrictionClip);
    extraAudioSource->Play();
}

void AudioManager::PlayMissionCompleteAudio() {
    if (extraAudioSource && missionCompleteClip)
        extraAudioSource->PlayOneShot(missionCompleteClip);
}

void AudioManager::PlayObjectCollectedAudio() {
    if (extraAudioSource && objectCollectClip)
        extraAudioSource->PlayOneShot(objectCollectClip);
}

void AudioManager::PlayRadioSong() {
    if (activeScene != kRadioScene || songsName.empty())
        return;
    // The pick may land on the song already playing. The scene test above belongs to this method;
    // PlayNextSong and PlayPreviousSong don't make it.
    songIndex = engine::Random::Range(0, static_cast<int>(songsName.size()));
    ShowAndLoadSong();
}

void AudioManager::PlayNextSong() {
    if (songsName.empty())
        return;
    ++songIndex;
    // With 3 songs, index 2 steps to 3 and wraps to 0. The test below 0 also brings back a bad
    // value, since songIndex is a public field.
    if (songIndex >= static_cast<int>(songsName.size()) || songIndex < 0)
        songIndex = 0;
    ShowAndLoadSong();
}

void AudioManager::PlayPreviousSong() {
    if (songsName.empty())
        return;
    const int last = static_cast<int>(songsName.size()) - 1;
    --songIndex;
    // With 3 songs, index 0 steps to -1 and wraps to 2. An index left at 9 drops to 8, still past
    // the end, and becomes 2 as well.
    if (songIndex < 0 || songIndex > last)
        songIndex = last;
    ShowAndLoadSong();
}

// Callers must have checked that songsName isn't empty and put songIndex in range. The title
// changes right away, ahead of the sound.
void AudioManager::ShowAndLoadSong() {
    if (songNameDiplayer)
        songNameDiplayer->SetText(songsName[songIndex]);
    if (engine::RoutineHandle load = StartCoroutine(LoadSong()))
        loads_.push_back(load);
}

engine::Routine AudioManager::LoadSong() {
    // Asking for song A and then B overwrites A's request, so A's coroutine goes on to wait for B
    // and sets B's clip too. The song already playing continues until then, because the source
    // isn't touched before the wait ends.
    resourcesRequest = engine::AudioClips::LoadAsync(songsName[songIndex]);
    // Every load polls the newest request, so the last song asked for is the one that plays.
    while (!resourcesRequest.isDone())
        co_await engine::NextFrame();
    if (radioAudioSource) {
        radioAudioSource->SetClip(resourcesRequest.asset());
        radioAudioSource->Play();
    }
}

// Loads are cancelled first, since one left waiting would call Play on a later frame. songIndex is
// kept, so PlayNextSong carries on from the same place.
void AudioManager::StopRadio() {
    for (engine::RoutineHandle load : loads_)
        StopCoroutine(load);
    loads_.clear();
    if (radioAudioSource)
        radioAudioSource->Stop();
}

}  // namespace game
