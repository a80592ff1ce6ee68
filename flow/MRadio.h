#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace game {

/// The car radio panel: showing it swaps the gameplay music for a radio song, hiding it brings the
/// music back; its buttons change the song, the volume and pause the radio.
class MRadio : public engine::MonoBehaviour {
public:
    MRadio();

    engine::Ref<engine::GameObject> GpMusic;
    std::string pauseSprite;
    std::string resumeSprite;
    engine::Ref<engine::Image> ResumePauseImage;
    bool isPaused = false;

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the panel's buttons.
    void NextSong();
    void PreviousSong();
    void VolumeUp();
    void VolumeDown();
    void CloseRadio();
    void PauseOrResume();

private:
    static void ChangeVolume(float delta);
};

}  // namespace game
