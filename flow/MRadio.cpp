/*
 * Ties the radio panel's visibility to playback: enabling it silences the gameplay music object
 * and starts a radio song, disabling it reverses both. The buttons pass their requests to the
 * shared AudioManager, and volume and pause act directly on its radio source. Without a manager
 * the panel still opens, closes and toggles its picture.
 */
#include "flow/MRadio.h"

#include "flow/AudioManager.h"
#include "platform/engine/GameObject.h"

namespace game {

MRadio::MRadio() {
    RegisterMethod("NextSong", &MRadio::NextSong);
    RegisterMethod("PreviousSong", &MRadio::PreviousSong);
    RegisterMethod("VolumeUp", &MRadio::VolumeUp);
    RegisterMethod("VolumeDown", &MRadio::VolumeDown);
    RegisterMethod("CloseRadio", &MRadio::CloseRadio);
    RegisterMethod("PauseOrResume", &MRadio::PauseOrResume);
}

void MRadio::OnEnable() {
    // The music goes off before the radio starts, so the two do not overlap.
    if (GpMusic)
        GpMusic->SetActive(false);
    if (AudioManager::Instance)
        AudioManager::Instance->PlayRadioSong();
}

void MRadio::OnDisable() {
    if (GpMusic)
        GpMusic->SetActive(true);
    if (AudioManager::Instance)
        AudioManager::Instance->StopRadio();
}

void MRadio::NextSong() {
    if (AudioManager::Instance)
        AudioManager::Instance->PlayNextSong();
}

void MRadio::PreviousSong() {
    if (AudioManager::Instance)
        AudioManager::Instance->PlayPreviousSong();
}

void MRadio::ChangeVolume(float delta) {
    AudioManager* manager = AudioManager::Instance.Get();
    // The step is relative to the present volume: 0.5 with a delta of 0.1 becomes 0.6. No limit is
    // applied here.
    if (manager && manager->radioAudioSource)
        manager->radioAudioSource->SetVolume(manager->radioAudioSource->volume() + delta);
}

void MRadio::VolumeUp() {
    ChangeVolume(0.1f);
}
void MRadio::VolumeDown() {
    ChangeVolume(-0.1f);
}

void MRadio::CloseRadio() {
    // Switching the object off leads to OnDisable, which stops the radio and brings the music
    // back.
    gameObject()->SetActive(false);
}

void MRadio::PauseOrResume() {
    AudioManager* manager = AudioManager::Instance.Get();
    engine::AudioSource* radio = manager ? manager->radioAudioSource.Get() : nullptr;
    // The toggle follows `isPaused`, not the state of the source, so flag and picture change
    // together even when there is no source to play or pause.
    if (isPaused) {
        isPaused = false;
        if (ResumePauseImage)
            ResumePauseImage->SetSprite(resumeSprite);
        if (radio)
            radio->Play();
    } else {
        isPaused = true;
        if (ResumePauseImage)
            ResumePauseImage->SetSprite(pauseSprite);
        if (radio)
            radio->Pause();
    }
}

}  // namespace game
