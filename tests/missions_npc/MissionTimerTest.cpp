#include <set>
#include <string>
#include <vector>

#include "flow/MGameController.h"
#include "flow/MOutOfTimeDialog.h"
#include "missions_npc/MTimer.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kits/Tween.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Time;
using game::MTimer;

// A scene with just the controller, its countdown and the out-of-time panel: the countdown runs
// for minutes of game time, and a whole city would make that slow.
class MissionTimer : public GameTest {
protected:
    MissionTimer() {
        engine::SceneManager::RegisterScene("Countdown", [] {
            auto* gc = engine::GameObject::Create("MGameController")->AddComponent<game::MGameController>();
            gc->playerSpawnPoint = engine::GameObject::Create("playerSpawnPoint")->transform();
            gc->coin = engine::GameObject::Create("coin")->AddComponent<engine::Text>();
            auto* timerObject = engine::GameObject::Create("timer");
            timerObject->SetActive(false);
            auto* timer = timerObject->AddComponent<MTimer>();
            timer->mission_time_text =
                engine::GameObject::Create("mission_time_text", timerObject->transform())
                    ->AddComponent<engine::Text>();
            timer->beepAudioSource = engine::GameObject::Create("beep", timerObject->transform())
                                         ->AddComponent<engine::AudioSource>();
            timer->beepAudioSource->SetLoop(true);
            timer->beepAudioSource->SetClip(engine::AudioClips::Register("TimerBeep", 0.5f));
            gc->timer = timer;
            gc->outOfTimeDialog = engine::GameObject::Create("outOfTimeDialog");
            gc->outOfTimeDialog->SetActive(false);
            gc->outOfTimeDialog->AddComponent<game::MOutOfTimeDialog>();
        });
        engine::SceneManager::LoadSceneNow("Countdown");
        Frame();
    }

    static game::MGameController& gc() { return *game::MGameController::Instance; }
    MTimer& timer() { return *gc().timer; }
    std::string shown() { return timer().DisplayText(); }
    bool failed() { return gc().outOfTimeDialog->activeSelf(); }

    /// Runs frames until the mission fails (or `limit` seconds pass); returns the game seconds it
    /// took and every text shown on the way, in order, without repeats.
    float RunToFailure(float limit, std::vector<std::string>& texts) {
        const float start = Time::time();
        while (!failed() && Time::time() - start < limit) {
            if (texts.empty() || texts.back() != shown())
                texts.push_back(shown());
            Frame();
        }
        return Time::time() - start;
    }
};

TEST_F(MissionTimer, ACountdownLastsItsFullTimeShowingEverySecondButZero) {
    struct Case {
        int min, sec;
        float seconds;
        const char* first;
        std::vector<std::string> alsoShown;
    };
    const Case cases[] = {
        {0, 30, 30.0f, "00:30", {"00:29", "00:10", "00:01"}},
        {3, 0, 180.0f, "03:00", {"02:59", "01:01", "01:00", "00:59", "00:01"}},
        {1, 30, 90.0f, "01:30", {"01:00", "00:59"}},
    };
    for (const Case& c : cases) {
        Advance(0.37f);  // start part-way through a second, as a mission does
        gc().outOfTimeDialog->SetActive(false);
        gc().SetTime(c.min, c.sec);
        EXPECT_TRUE(timer().gameObject()->activeSelf());
        std::vector<std::string> texts;
        const float took = RunToFailure(c.seconds + 5.0f, texts);
        ASSERT_TRUE(failed()) << c.first;
        // The countdown counts whole seconds of game time, so a start inside a second loses that part.
        EXPECT_GT(took, c.seconds - 1.0f) << c.first;
        EXPECT_LE(took, c.seconds + 0.05f) << c.first;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(c.seconds)) << c.first << ": one text per second";
        const std::set<std::string> seen(texts.begin(), texts.end());
        for (const auto& t : c.alsoShown)
            EXPECT_TRUE(seen.count(t)) << c.first << " never showed " << t;
        EXPECT_FALSE(seen.count("00:00")) << c.first;
        EXPECT_FALSE(timer().gameObject()->activeSelf()) << "the failure hides the timer";
    }
}

TEST_F(MissionTimer, PausingFreezesItAndZeroFailsTheMissionOnce) {
    int failures = 0;
    game::MOutOfTimeDialog::OnMissionFailed.Subscribe(this, [&] { ++failures; });
    gc().SetTime(0, 5);
    Advance(2.0f);
    const std::string before = shown();
    Time::SetTimeScale(0.0f);
    Advance(30.0f);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(failed());

    Time::SetTimeScale(1.0f);
    Advance(4.0f);
    ASSERT_TRUE(failed());
    EXPECT_FALSE(timer().isTimeStart);
    // Out of the way, the timer must not fail the mission a second time.
    gc().outOfTimeDialog->SetActive(false);
    timer().gameObject()->SetActive(true);
    Advance(3.0f);
    EXPECT_FALSE(failed());
    EXPECT_EQ(failures, 0) << "the timer fails the mission; only the dialog's buttons give it up";
}

TEST_F(MissionTimer, TheWarningAtTenSecondsStartsOnceAndStopsWithTheTimer) {
    engine::Text* text = timer().mission_time_text;
    engine::AudioSource* beep = timer().beepAudioSource;
    gc().SetTime(0, 12);
    EXPECT_EQ(text->color(), engine::Color::black());
    Advance(2.5f);
    ASSERT_EQ(shown(), "00:10");
    EXPECT_EQ(text->color().r, 1.0f);
    EXPECT_EQ(kits::Tween::CountOf(text), 1);
    EXPECT_TRUE(beep->isPlaying());
    Advance(0.4f);  // still 00:10: nothing piles up
    EXPECT_EQ(kits::Tween::CountOf(text), 1);
    Advance(2.0f);
    EXPECT_TRUE(beep->isPlaying()) << "the beep runs on below ten";
    EXPECT_LT(text->color().a, 1.0f) << "blinking";

    // A new start clears the warning, and so does a mission completed through the timer's hiding.
    gc().SetTime(0, 30);
    EXPECT_EQ(kits::Tween::CountOf(text), 0);
    EXPECT_EQ(text->color(), engine::Color::black());
    Advance(20.5f);
    ASSERT_EQ(kits::Tween::CountOf(text), 1);
    gc().MissionComplete();
    EXPECT_EQ(kits::Tween::CountOf(text), 0);
    EXPECT_FALSE(beep->isPlaying());
    Advance(15.0f);
    EXPECT_FALSE(failed()) << "a completed mission's countdown never fails";
}

}  // namespace
