/*
 * Runs the radio, the voice and effect clips and the pausing of all audio in a small scene built
 * by hand. The fixture registers the clips, Build creates the scene and fills the member pointers,
 * and the tests then show the panel and press its buttons through their listeners. Build has to
 * come first in a test, since the pointers are null before it. Songs take frames to load, so sound
 * is checked after frames have run, while volume, pause and the shown name are checked right after
 * a press.
 */
#include <string>
#include <vector>

#include "flow/AudioManager.h"
#include "flow/Enabler.h"
#include "flow/MRadio.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

using namespace engine;
using game::AudioManager;
using game::MRadio;

namespace {

const std::vector<std::string> kSongs = {"Song A", "Song B", "Song C"};

/// A scene with the sound manager, the gameplay music and a hidden radio panel with its buttons.
class Radio : public GameTest {
protected:
    Radio() {
        for (const std::string& song : kSongs)
            AudioClips::Register(song, 120.0f);
        for (const char* clip : {"Man1", "Man2", "Woman1", "Friction", "Complete"})
            AudioClips::Register(clip, 2.0f);
    }

    // The lambda runs when the scene loads, and from then on the members point at the new scene's
    // objects. A test may call Build again in a loop, but must not go on using pointers it copied
    // from the earlier scene.
    void Build(const std::string& sceneName, std::vector<std::string> songs = kSongs) {
        SceneManager::RegisterScene(sceneName, [this, songs] {
            auto* object = GameObject::Create("AudioManager");
            manager = object->AddComponent<AudioManager>();
            for (const char* name :
                 {"hitAudioSource", "extraAudioSource", "radioAudioSource", "audioSource"}) {
                auto* source = GameObject::Create(name, object->transform())->AddComponent<AudioSource>();
                // Keeps the sources from starting by themselves, which would spoil the tests that
                // expect no Play event.
                source->SetPlayOnAwake(false);
            }
            manager->hitAudioSource =
                object->transform()->Find("hitAudioSource")->gameObject()->GetComponent<AudioSource>();
            manager->extraAudioSource =
                object->transform()->Find("extraAudioSource")->gameObject()->GetComponent<AudioSource>();
            manager->radioAudioSource =
                object->transform()->Find("radioAudioSource")->gameObject()->GetComponent<AudioSource>();
            manager->menDieClips = {AudioClips::Get("Man1"), AudioClips::Get("Man2")};
            manager->womenDieClips = {AudioClips::Get("Woman1")};
            manager->exitCarFrictionClip = AudioClips::Get("Friction");
            manager->missionCompleteClip = AudioClips::Get("Complete");
            manager->songsName = songs;

            music = GameObject::Create("GpMusic");
            panel = GameObject::Create("radio");
            // Inactive before MRadio is added, so that the radio does not start while its fields
            // are still unset. It starts when a test shows the panel.
            panel->SetActive(false);
            radio = panel->AddComponent<MRadio>();
            radio->GpMusic = music;
            radio->pauseSprite = "Paused";
            radio->resumeSprite = "Playing";
            manager->songNameDiplayer =
                GameObject::Create("songNameDiplayer", panel->transform())->AddComponent<Text>();
            for (const char* op :
                 {"NextSong", "PreviousSong", "VolumeUp", "VolumeDown", "CloseRadio", "PauseOrResume"}) {
                auto* button = GameObject::Create(op, panel->transform())->AddComponent<Button>();
                // One string names the button's object, the radio method it calls and the argument
                // of Press, so the three must stay equal.
                button->onClick().AddPersistentListener(radio, op);
            }
            radio->ResumePauseImage =
                panel->transform()->Find("PauseOrResume")->gameObject()->AddComponent<Image>();
        });
        SceneManager::LoadSceneNow(sceneName);
    }

    void Press(const char* op) {
        ASSERT_TRUE(panel->transform()->Find(op)->gameObject()->GetComponent<Button>()->Press());
    }
    void Loaded() {
        Frame();
        Frame();
    }
    // Empty when the source is stopped or paused, even if it still holds a clip, so an empty
    // result means silence.
    [[nodiscard]] std::string Playing() const {
        const AudioSource* source = manager->radioAudioSource.Get();
        return source->isPlaying() ? source->clip().name() : std::string{};
    }
    [[nodiscard]] std::string Shown() const { return manager->songNameDiplayer->text(); }

    AudioManager* manager = nullptr;
    MRadio* radio = nullptr;
    GameObject* music = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(Radio, PlaysOnlyInTheOpenWorldButAlwaysSilencesTheGameplayMusic) {
    struct Case {
        const char* scene;
        bool plays;
    };
    // OpenWorldNight shows that the scene name must match whole and not just begin with OpenWorld.
    for (const Case& c : {Case{"OpenWorld", true}, Case{"MainMenu", false}, Case{"OpenWorldNight", false}}) {
        SCOPED_TRACE(c.scene);
        Build(c.scene);
        panel->SetActive(true);
        Loaded();
        EXPECT_FALSE(music->activeSelf());
        EXPECT_EQ(!Playing().empty(), c.plays);
        panel->SetActive(false);
        EXPECT_TRUE(music->activeSelf());
        EXPECT_EQ(Playing(), "");
    }
}

TEST_F(Radio, NextAndPreviousWrapAroundTheSongListAndShowTheNewName) {
    struct Case {
        int from;
        const char* button;
        int to;
    };
    for (const Case& c : {Case{2, "NextSong", 0}, Case{0, "PreviousSong", 2}, Case{0, "NextSong", 1},
                          Case{2, "PreviousSong", 1}}) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        Build("OpenWorld");
        panel->SetActive(true);
        Loaded();
        // Sets the start by hand, so the result does not depend on which song plays first. From 2,
        // NextSong would give 3 and wraps to 0; from 0, PreviousSong would give -1 and wraps to 2.
        manager->songIndex = c.from;
        Press(c.button);
        EXPECT_EQ(Shown(), kSongs[c.to]);
        Loaded();
        EXPECT_EQ(manager->songIndex, c.to);
        EXPECT_EQ(Playing(), kSongs[c.to]);
    }
}

TEST_F(Radio, PressingNextTwiceBeforeTheFirstSongLoadsPlaysOnlyTheSecond) {
    Build("OpenWorld");
    AudioClips::SetLoadDelayFrames(3);
    panel->SetActive(true);
    // Four frames outlast the load delay of three, so the opening song is out of the way before
    // the log is cleared.
    for (int i = 0; i < 4; ++i)
        Frame();
    manager->songIndex = 0;
    AudioLog::Clear();
    Press("NextSong");
    Frame();
    // Song B was asked for one frame ago and is still loading. The six frames below are enough for
    // that load to end, so a late start of Song B would show up in the log.
    Press("NextSong");
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Play, "Song B"), 0);
    EXPECT_GE(AudioLog::Count(AudioEventKind::Play, "Song C"), 1);
    EXPECT_EQ(Playing(), "Song C");
}

TEST_F(Radio, HidingThePanelWhileASongLoadsKeepsTheRadioSilent) {
    Build("OpenWorld");
    panel->SetActive(true);
    // No frame has run since the panel was shown, so its first song is still loading when the
    // radio closes.
    Press("CloseRadio");
    EXPECT_FALSE(panel->activeSelf());
    Loaded();
    Loaded();
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Play), 0);
}

TEST_F(Radio, VolumeStepsByATenthAndStaysWithinZeroAndOne) {
    struct Case {
        float from;
        const char* button;
        float to;
    };
    Build("OpenWorld");
    panel->SetActive(true);
    // 0.95 + 0.1 would be 1.05 and is held at 1, and 0.05 - 0.1 would be -0.05 and is held at 0.
    for (const Case& c : {Case{0.95f, "VolumeUp", 1.0f}, Case{0.05f, "VolumeDown", 0.0f},
                          Case{0.5f, "VolumeUp", 0.6f}, Case{0.5f, "VolumeDown", 0.4f}}) {
        manager->radioAudioSource->SetVolume(c.from);
        Press(c.button);
        EXPECT_NEAR(manager->radioAudioSource->volume(), c.to, 1e-5f) << c.button << " from " << c.from;
    }
}

TEST_F(Radio, PauseHoldsTheSongAndResumeGoesOnWithTheSpritesSwapped) {
    Build("OpenWorld");
    panel->SetActive(true);
    Loaded();
    const std::string song = Playing();
    ASSERT_FALSE(song.empty());
    Press("PauseOrResume");
    EXPECT_TRUE(radio->isPaused);
    EXPECT_EQ(radio->ResumePauseImage->sprite(), "Paused");
    EXPECT_EQ(Playing(), "");
    Press("PauseOrResume");
    EXPECT_FALSE(radio->isPaused);
    EXPECT_EQ(radio->ResumePauseImage->sprite(), "Playing");
    EXPECT_EQ(Playing(), song);
}

TEST_F(Radio, WithoutSongsOrClipsTheOperationsDoNothing) {
    Build("OpenWorld", {});
    manager->menDieClips.clear();
    panel->SetActive(true);
    Press("NextSong");
    Press("PreviousSong");
    manager->PlayMenDieAudio();
    Loaded();
    // No clip is even being loaded. Silence alone could also mean that a load had not finished
    // yet.
    EXPECT_EQ(AudioClips::pendingCount(), 0);
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Play), 0);
    EXPECT_EQ(Shown(), "");
}

TEST_F(Radio, ASecondDeathCryCutsTheFirstWhileMissionCompletePlaysOverTheFriction) {
    Build("OpenWorld");
    manager->PlayMenDieAudio();
    // Both cries use hitAudioSource, so the second replaces the clip of the first.
    manager->PlayWomenDieAudio();
    EXPECT_EQ(manager->hitAudioSource->clip().name(), "Woman1");
    EXPECT_TRUE(manager->hitAudioSource->isPlaying());

    manager->PlayExitCarFrictionClip();
    manager->PlayMissionCompleteAudio();
    EXPECT_EQ(manager->extraAudioSource->clip().name(), "Friction");
    EXPECT_EQ(AudioLog::Count(AudioEventKind::OneShot, "Complete"), 1);
    // Half a second is well inside the 2 s friction clip, so the source is still playing unless
    // something cut it.
    Frame(0.5f);
    EXPECT_TRUE(manager->extraAudioSource->isPlaying());
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Stop, "Friction"), 0);
}

TEST_F(Radio, ShowingAnEnablerPausesAllAudioUntilItIsHidden) {
    Build("OpenWorld");
    auto* cover = GameObject::Create("Cover");
    cover->SetActive(false);
    cover->AddComponent<game::Enabler>();
    cover->SetActive(true);
    EXPECT_TRUE(AudioListener::pause());
    cover->SetActive(false);
    EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
