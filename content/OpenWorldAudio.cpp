/*
 * Registers the open world's clips by name and builds the objects that play them.
 * RegisterOpenWorldAudio has to run first, because BuildOpenWorldAudio fetches the clips by the
 * same names. The manager and the gameplay music are made in any case, while the radio panel is
 * wired up just when the controller has a radio object. The MRadio component made here also
 * carries the music object that the HUD's death dialogs look up later.
 */
#include "content/OpenWorldAudio.h"

#include <string>
#include <vector>

#include "content/SceneBuild.h"
#include "flow/AudioManager.h"
#include "flow/MGameController.h"
#include "flow/MRadio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::AudioClip;
using engine::AudioClips;

// One list serves both for registering the songs and for the manager's songsName, so names and
// clips cannot drift apart.
const std::vector<std::string> kSongs = {"Night Ride", "Neon Avenue", "Sunset Drive", "Concrete Jungle",
                                         "Last Exit"};

std::vector<AudioClip> Clips(std::initializer_list<const char*> names) {
    std::vector<AudioClip> clips;
    for (const char* name : names)
        clips.push_back(AudioClips::Get(name));
    return clips;
}

engine::AudioSource* Source(const std::string& name, engine::GameObject* parent) {
    auto* source = Make(name, parent)->AddComponent<engine::AudioSource>();
    // Keeps the source silent until code plays it.
    source->SetPlayOnAwake(false);
    return source;
}

void RadioButton(engine::GameObject* panel, game::MRadio* radio, const char* operation) {
    // The operation doubles as the object's name, which lets the PauseOrResume button be found by
    // name later.
    Make(operation, panel)->AddComponent<engine::Button>()->onClick().AddPersistentListener(radio, operation);
}

}  // namespace

void RegisterOpenWorldAudio() {
    for (const char* name : {"ManDie1", "ManDie2", "ManDie3"})
        AudioClips::Register(name, 1.2f);
    for (const char* name : {"WomanDie1", "WomanDie2"})
        AudioClips::Register(name, 1.3f);
    AudioClips::Register("CarExplosion1", 2.5f);
    AudioClips::Register("CarExplosion2", 2.8f);
    AudioClips::Register("CarDoorOpen1", 0.6f);
    AudioClips::Register("CarDoorOpen2", 0.7f);
    AudioClips::Register("CarDoorClose1", 0.5f);
    AudioClips::Register("CarDoorClose2", 0.6f);
    AudioClips::Register("MissionComplete", 3.0f);
    AudioClips::Register("ExitCarFriction", 1.5f);
    AudioClips::Register("RocketShot", 0.8f);
    AudioClips::Register("ObjectCollect", 0.4f);
    AudioClips::Register("GameplayMusic", 240.0f);
    float length = 170.0f;
    // The length grows before it is used, so the songs get 183, 196, 209, 222 and 235 seconds.
    for (const std::string& song : kSongs)
        AudioClips::Register(song, length += 13.0f);
}

void BuildOpenWorldAudio(game::MGameController& gc) {
    auto* object = Make("AudioManager");
    auto* audio = object->AddComponent<game::AudioManager>();
    audio->menDieClips = Clips({"ManDie1", "ManDie2", "ManDie3"});
    audio->womenDieClips = Clips({"WomanDie1", "WomanDie2"});
    audio->explosionClips = Clips({"CarExplosion1", "CarExplosion2"});
    audio->doorCarOpenClips = Clips({"CarDoorOpen1", "CarDoorOpen2"});
    audio->doorCarCloseClips = Clips({"CarDoorClose1", "CarDoorClose2"});
    audio->missionCompleteClip = AudioClips::Get("MissionComplete");
    audio->exitCarFrictionClip = AudioClips::Get("ExitCarFriction");
    audio->objectCollectClip = AudioClips::Get("ObjectCollect");
    audio->audioSource = Source("audioSource", object);
    audio->hitAudioSource = Source("hitAudioSource", object);
    audio->extraAudioSource = Source("extraAudioSource", object);
    audio->radioAudioSource = Source("radioAudioSource", object);
    audio->songsName = kSongs;

    // Made without Source, so its play-on-awake setting stays at the component's default, unlike
    // the manager's four sources.
    auto* music = Make("GpMusic")->AddComponent<engine::AudioSource>();
    music->SetClip(AudioClips::Get("GameplayMusic"));
    music->SetLoop(true);

    // Without a radio object the manager keeps its clips and sources, but songNameDiplayer is left
    // unset.
    if (!gc.radio)
        return;
    engine::GameObject* panel = gc.radio.Get();
    auto* radio = panel->AddComponent<game::MRadio>();
    // The HUD reads this field to hand the music to its death dialogs, so the audio must be built
    // before the HUD.
    radio->GpMusic = music->gameObject();
    radio->pauseSprite = "RadioPaused";
    radio->resumeSprite = "RadioPlaying";
    audio->songNameDiplayer = Make("songNameDiplayer", panel)->AddComponent<engine::Text>();
    for (const char* operation : {"NextSong", "PreviousSong", "VolumeUp", "VolumeDown", "CloseRadio"})
        RadioButton(panel, radio, operation);
    // Must precede the lookup below, which uses the result of Find without a test.
    RadioButton(panel, radio, "PauseOrResume");
    radio->ResumePauseImage =
        panel->transform()->Find("PauseOrResume")->gameObject()->AddComponent<engine::Image>();
    // The button starts with the sprite for a playing radio, so sprite and resumeSprite agree from
    // the start.
    radio->ResumePauseImage->SetSprite(radio->resumeSprite);
}

}  // namespace content
