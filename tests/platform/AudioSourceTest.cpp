/*
 * Drives audio sources through simulated time and checks what they report and what they write to
 * the event log. The fixture builds one source with play-on-awake off, so a test starts from
 * silence and sees only the events it causes. Tests set a clip, play, advance past or short of its
 * length, then read isPlaying, time or the log. The listener's volume and pause are global and act
 * on sources from outside, which the later tests cover.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AudioSourceTest : public GameTest {
protected:
    AudioSourceTest() {
        source = GameObject::Create("extraAudioSource")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    // Flattens the log to "kind clip" strings, so one comparison covers both order and content.
    // Source name and volume are left out and need checks of their own.
    static std::vector<std::string> Kinds() {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioLog::Events())
            out.push_back(std::string(ToString(e.kind)) + " " + e.clip);
        return out;
    }
    AudioSource* source;
    // The lengths matter: the Advance calls below are chosen to fall just before or just after
    // these two seconds.
    AudioClip friction{"ExitFriction", 2.0f};
    AudioClip complete{"MissionComplete", 1.0f};
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLengthOfRealTime) {
    Time::SetTimeScale(0);  // a paused game still hears its sounds end
    source->SetClip(friction);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Advance(1.9f);
    EXPECT_TRUE(source->isPlaying());
    // 1.9 + 0.2 = 2.1 seconds, just past the clip's 2.0.
    Advance(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    Advance(5.0f);
    EXPECT_TRUE(source->isPlaying());
    // Five seconds is two and a half rounds of a two-second clip, so the position must have
    // wrapped instead of growing to 5.
    EXPECT_LT(source->time(), 2.0f);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndStopEndsBoth) {
    source->SetClip(friction);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(complete, 0.5f);
    auto events = AudioLog::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, AudioEventKind::OneShot);
    EXPECT_EQ(events[1].source, "extraAudioSource");
    // The one-shot's scale is multiplied by the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(events[1].volume, 0.4f);
    EXPECT_EQ(source->clip(), friction);  // the one-shot does not replace the clip

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stopping two sounds logs a single stop, under the name of the source's clip.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"play ExitFriction", "one-shot MissionComplete",
                                                 "stop ExitFriction"}));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayResumesIt) {
    source->SetClip(friction);
    source->Play();
    Advance(1.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Advance(5.0f);
    source->Play();
    // The five paused seconds do not count. The tolerance leaves room for time moving in whole
    // frames.
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);
    // 1.0 played before the pause plus 1.1 now passes the length of 2.0.
    Advance(1.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnAHiddenObject) {
    source->Play();  // no clip: silently nothing
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(AudioClip{});
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));

    source->SetClip(friction);
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    // None of the three refused calls may leave an event, whether it was silent or logged a
    // message.
    EXPECT_TRUE(AudioLog::Events().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabledAndHidingSilencesIt) {
    auto* go = GameObject::Create("radio");
    // Hidden before the source is added, so that the clip can be set first and activation is what
    // starts the sound.
    go->SetActive(false);
    auto* radio = go->AddComponent<AudioSource>();
    radio->SetClip(friction);
    go->SetActive(true);
    EXPECT_TRUE(radio->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(radio->isPlaying());
    go->SetActive(true);
    EXPECT_EQ(AudioLog::Count(AudioEventKind::Play, "ExitFriction"), 2);
}

TEST_F(AudioSourceTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float set;
        float expected;
    };
    // The order counts. NaN is ignored and keeps the value before it, so its expected 0.4 comes
    // from the preceding case; the first two, 1.05 and -0.05, are clamped to the ends.
    const Case cases[] = {{0.95f + 0.1f, 1.0f}, {0.05f - 0.1f, 0.0f}, {0.4f, 0.4f}, {NAN, 0.4f}};
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.expected) << c.set;
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.set;
    }
}

TEST_F(AudioSourceTest, ListenerSettingsSurviveASceneLoadButNotAReset) {
    SceneManager::RegisterScene("Menu", [] {});
    SceneManager::RegisterScene("OpenWorld", [] {});
    SceneManager::LoadSceneNow("Menu");
    AudioListener::SetVolume(0.3f);
    AudioListener::SetPause(true);
    SceneManager::LoadSceneNow("OpenWorld");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_TRUE(AudioListener::pause());
    Runtime::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, APausedListenerHoldsEverySourceExceptThoseThatIgnoreIt) {
    auto* menu = GameObject::Create("menuSounds")->AddComponent<AudioSource>();
    menu->SetIgnoreListenerPause(true);
    source->SetClip(friction);
    menu->SetClip(friction);
    source->Play();
    menu->Play();
    AudioListener::SetPause(true);
    Advance(3.0f);
    // A source held by the listener still counts as playing, although three seconds exceed its
    // clip. The menu source ignored the pause and ran out.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
    AudioListener::SetPause(false);
    // The held source had used none of its two seconds, so it needs the full length after the
    // pause ends.
    Advance(2.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheLogIsClearedWithTheRuntime) {
    source->SetClip(friction);
    source->Play();
    EXPECT_EQ(AudioLog::Events().size(), 1u);
    Runtime::Reset();
    EXPECT_TRUE(AudioLog::Events().empty());
}

}  // namespace
