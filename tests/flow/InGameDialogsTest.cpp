/*
 * Opens each in-game dialog of the open world, leaves it through its named buttons or a scripted
 * rewarded video, and checks what that does to the time scale, the listener volume, the mission
 * events and the active scene. The fixture loads the scene and subscribes to the events, noting
 * for each raise which scene and controller existed at that instant. Tests then show a dialog,
 * tap, and advance time to just before and just after an expected delay, so a change to a delay
 * fails on one side or the other.
 */
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "flow/DeadDialog.h"
#include "flow/DeadDialogAlternate.h"
#include "flow/DeadDialogHealth.h"
#include "flow/MGameController.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "flow/PlayerHealth.h"
#include "flow/StaminaDialog.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/AttributeManager.h"
#include "platform/kits/Health.h"
#include "platform/kits/Respawner.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIQuery.h"
#include "player_vehicles/StaminaController.h"
#include "services/GpRewardHandler.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::AudioListener;
using engine::SceneManager;
using engine::Time;
using engine::UIQuery;

// The open world with a monetization layer whose networks are started, so the revive and stamina
// videos can be scripted; the dialogs are driven through their buttons.
class InGameDialogs : public adstest::AdsTest {
protected:
    // Content is registered and the networks are started before the scene loads, and one second is
    // played before Instance is read, so gc is the controller of a scene that has already started.
    InGameDialogs() {
        content::RegisterAll();
        StartNetworks();
        SceneManager::LoadSceneNow("OpenWorld");
        Advance(1.0f);
        gc = game::MGameController::Instance;
        for (auto* event : {&game::MPauseDialog::OnMissionRestart, &game::MOutOfTimeDialog::OnMissionFailed,
                            &game::DeadDialog::OnMissionFailed, &game::DeadDialogHealth::OnMissionFailed}) {
            // The pointer is captured by value because the loop variable is gone when the handler
            // runs. Scene name and controller state are sampled inside the handler, since a load
            // that follows the event would change both before the test could look.
            event->Subscribe(this, [this, event] {
                raised.push_back(event);
                sceneWhenRaised = SceneManager::GetActiveScene().name;
                controllerAliveWhenRaised = static_cast<bool>(game::MGameController::Instance);
            });
        }
    }

    // False means either that no such button was found or that it refused the press, so a test
    // expecting false accepts both. Callers that need the press to happen assert the result.
    static bool Tap(const std::string& name) {
        engine::Button* button = UIQuery::FindButton(name);
        return button && button->Press();
    }
    static engine::GameObject* Named(const std::string& name) {
        // The first object with the name wins, and a name without a match gives null, which the
        // callers dereference unchecked. Switched-off objects are looked up this way too, such as
        // PauseDialog after it has closed.
        for (engine::GameObject* go : engine::GameObject::All())
            if (go->name() == name)
                return go;
        return nullptr;
    }
    /// A rewarded video is ready, watched and rewarded.
    void WatchVideo(const std::string& button) {
        // The video has to be ready before the tap, and one frame runs between the tap and the
        // reward. A failed ASSERT here leaves only this helper, not the calling test, because it
        // expands to a plain return.
        max->rewardedReady = true;
        ASSERT_TRUE(Tap(button)) << button;
        Frame();
        ads->InvokeReward();
    }

    // A raw pointer into the loaded scene, so it has to be read again from Instance after every
    // further scene load.
    game::MGameController* gc = nullptr;
    // Holds the address of the event for each raise, in order and with repeats, so its size counts
    // the raises.
    std::vector<const engine::StaticEvent*> raised;
    // Overwritten by each raise, so it describes the latest event only.
    std::string sceneWhenRaised;
    bool controllerAliveWhenRaised = false;
};

TEST_F(InGameDialogs, EveryLeavingButtonSetsTimeAndVolumeAndRaisesItsEventOnceBeforeAnyLoad) {
    struct Case {
        const char* name;
        std::function<void(InGameDialogs&)> show;
        const char* button;
        float timeScale, volume;  // volume < 0: left as it was
        // Null where leaving must raise nothing, as for the three home buttons.
        const engine::StaticEvent* event;
        const char* loads;  // scene loaded afterwards, or null
    };
    // The game stops a moment after the pause button is tapped; half a second is enough for the
    // time scale to have reached 0.
    auto pause = [](InGameDialogs&) {
        ASSERT_TRUE(Tap("PauseBtn"));
        Advance(0.5f);
    };
    // Starts a countdown of 0 minutes 1 second and plays 4 seconds, so the countdown runs out and
    // the dialog has time to open and stop the game.
    auto outOfTime = [](InGameDialogs&) {
        game::MGameController::Instance->SetTime(0, 1);
        Advance(4.0f);
    };
    // Switches the panel on directly, without killing the player.
    auto death = [](InGameDialogs&) { game::MGameController::Instance->deadDialog->SetActive(true); };
    auto healthDeath = [](InGameDialogs&) {
        game::MGameController::Instance->DeadDilogOnHealth->SetActive(true);
    };
    const Case cases[] = {
        {"pause close", pause, "PauseCloseBtn", 1, -1, &game::MPauseDialog::OnMissionRestart, nullptr},
        {"pause restart", pause, "PauseRestartBtn", 1, -1, &game::MPauseDialog::OnMissionRestart,
         "OpenWorld"},
        {"pause home", pause, "PauseHomeBtn", 1, 1, nullptr, "MainMenu"},
        {"out of time close", outOfTime, "OutOfTimeCloseBtn", 1, 1, &game::MOutOfTimeDialog::OnMissionFailed,
         nullptr},
        {"out of time restart", outOfTime, "OutOfTimeRestartBtn", 1, 1,
         &game::MOutOfTimeDialog::OnMissionFailed, "OpenWorld"},
        {"out of time home", outOfTime, "OutOfTimeHomeBtn", 1, 1, nullptr, "MainMenu"},
        {"death close", death, "DeadCloseBtn", 1, 1, &game::DeadDialog::OnMissionFailed, nullptr},
        {"death restart", death, "DeadRestartBtn", 1, 1, &game::DeadDialog::OnMissionFailed, "OpenWorld"},
        {"death home", death, "DeadHomeBtn", 1, 1, nullptr, "MainMenu"},
        {"health death restart", healthDeath, "DeadHealthRestartBtn", 1, 1,
         &game::DeadDialogHealth::OnMissionFailed, "OpenWorld"},
    };
    // Every row reloads the open world, because the row before may have ended in MainMenu or left
    // a dialog up. The controller is fetched again and the recorded events are cleared for the
    // same reason.
    for (const Case& c : cases) {
        SceneManager::LoadSceneNow("OpenWorld");
        gc = game::MGameController::Instance;
        Advance(0.2f);
        // 0.4 differs from both the muted 0 and the full 1, so a volume that was left alone cannot
        // be mistaken for one that was set.
        AudioListener::SetVolume(0.4f);
        raised.clear();
        c.show(*this);
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.name << ": the dialog stops the game";
        // Read after the dialog has opened, because opening may itself change the volume. A row
        // with volume -1, such as "pause close", must still have this value after the tap, while
        // "death close" must have 1.
        const float volumeShown = AudioListener::volume();
        ASSERT_TRUE(Tap(c.button)) << c.name;
        Tap(c.button);  // a second tap before the panel has gone changes nothing
        EXPECT_EQ(raised.size(), c.event ? 1u : 0u) << c.name;
        // The emptiness test keeps front() from running on an empty vector when the count check
        // above has failed without ending the test.
        if (c.event && !raised.empty()) {
            EXPECT_EQ(raised.front(), c.event) << c.name;
            EXPECT_EQ(sceneWhenRaised, "OpenWorld") << c.name;
            EXPECT_TRUE(controllerAliveWhenRaised) << c.name << ": raised before the scene goes";
        }
        EXPECT_EQ(Time::timeScale(), c.timeScale) << c.name;
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume < 0 ? volumeShown : c.volume) << c.name;
        // Two seconds let a delayed scene load or panel close finish. Rows without a target scene
        // must still be in OpenWorld by then.
        Advance(2.0f);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.loads ? c.loads : "OpenWorld") << c.name;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.name << ": nothing stops the game after it left";
    }
}

// The tap on the pause button only schedules the stop. Leaving 0.05 s later comes before it, and
// the 1.5 s that follow would expose a stop that still fires after the dialog has been left.
TEST_F(InGameDialogs, ResumingOrClosingInsideThePausesDelayLeavesTheGameRunning) {
    for (const char* leave : {"ResumeBtn", "PauseCloseBtn"}) {
        ASSERT_TRUE(Tap("PauseBtn"));
        Advance(0.05f);
        ASSERT_TRUE(Tap(leave)) << leave;
        Advance(1.5f);
        EXPECT_EQ(Time::timeScale(), 1.0f) << leave;
        EXPECT_FALSE(Named("PauseDialog")->activeSelf()) << leave;
        EXPECT_FALSE(Tap("PauseCloseBtn")) << leave << ": gone, so no second close";
    }
    // The record is not cleared between the two passes, so the total of 1 also shows that resuming
    // raises nothing.
    EXPECT_EQ(raised.size(), 1u) << "one close, one event";
}

// Opening the dialog must keep 0.6. Moving the slider to 0.25 changes the listener and the stored
// preference together, and resuming must not bring 0.6 back.
TEST_F(InGameDialogs, PauseSliderAloneChangesTheVolumeAndStoresIt) {
    AudioListener::SetVolume(0.6f);
    ASSERT_TRUE(Tap("PauseBtn"));
    Advance(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    UIQuery::Find<engine::Slider>("VolumeSlider")->SetValue(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.25f);
    ASSERT_TRUE(Tap("ResumeBtn"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The one-second countdown has run out after 3 s, with the dialog up and the sound muted. The new
// time, the time scale and the volume are checked straight after the reward with no time played,
// so they have to change within the reward call; only the closing of the dialog may come later.
TEST_F(InGameDialogs, MoreTimeByVideoRestartsTheCountdownAtThreeMinutesWithoutAnEvent) {
    gc->SetTime(0, 1);
    Advance(3.0f);
    ASSERT_TRUE(gc->outOfTimeDialog->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    WatchVideo("GetMoreTime");
    EXPECT_EQ(game::GpRewardHandler::RewardType, game::RewardAdType::OutOfTimeDilog);
    EXPECT_EQ(gc->timer->DisplayText(), "03:00");
    EXPECT_TRUE(gc->timer->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    Advance(1.5f);
    EXPECT_FALSE(gc->outOfTimeDialog->activeSelf());
    EXPECT_TRUE(raised.empty());
}

// The panel is still off at 2.4 s and on at 2.6 s after the death. IsDeadAlready is true for that
// interval and keeps the health dialog away; it clears once the panel shows.
TEST_F(InGameDialogs, ADeathShowsThePanelAfterTwoAndAHalfRealSecondsAndTheHookStaysQuiet) {
    auto* health = gc->player->gameObject()->GetComponent<kits::Health>();
    health->ImmediateDeath();
    EXPECT_TRUE(game::DeadDialogAlternate::IsDeadAlready);
    EXPECT_FALSE(gc->DeadDilogOnHealth->activeSelf()) << "the hook waits for the panel on its way";
    Time::SetTimeScale(0.0f);  // a stopped game does not hold the panel back
    Advance(2.4f);
    EXPECT_FALSE(gc->deadDialog->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(gc->deadDialog->activeSelf());
    EXPECT_FALSE(game::DeadDialogAlternate::IsDeadAlready);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(InGameDialogs, AReviveRespawnsAtFullVolumeAfterOneRealSecondAndClosesHalfASecondLater) {
    engine::PlayerPrefs::SetFloat("volume", 0.3f);
    auto* respawner = gc->player->gameObject()->GetComponent<kits::Respawner>();
    // A baseline rather than an assumed zero, so respawns made while the scene started do not
    // matter.
    const int respawns = respawner->respawnCount();
    gc->deadDialog->SetActive(true);
    max->rewardedReady = false;
    ASSERT_TRUE(Tap("DeadReviveBtn"));
    Advance(3.0f);
    EXPECT_TRUE(gc->deadDialog->activeSelf()) << "no video: the dialog stays";
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // From the reward on, 0.9 s is too early for the respawn and 1.1 s is past it, and at 1.7 s
    // the dialog has closed, half a second after the respawn. The time scale is 0 during the first
    // wait, so it has to run on real time.
    WatchVideo("DeadReviveBtn");
    Advance(0.9f);
    EXPECT_EQ(respawner->respawnCount(), respawns);
    Advance(0.2f);
    EXPECT_EQ(respawner->respawnCount(), respawns + 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f) << "not the stored 0.3";
    Advance(0.6f);
    EXPECT_FALSE(gc->deadDialog->activeSelf());
    EXPECT_TRUE(raised.empty()) << "a revive gives nothing up";
}

TEST_F(InGameDialogs, GivingUpAfterADeathStartsThePlayerAgainAndAClosedDialogOverALivePlayerMovesNobody) {
    auto* respawner = gc->player->gameObject()->GetComponent<kits::Respawner>();
    auto* health = gc->player->gameObject()->GetComponent<kits::Health>();
    const int respawns = respawner->respawnCount();
    // Closing the dialog gives the mission up in both halves, but the player is respawned only if
    // he was dead.
    gc->deadDialog->SetActive(true);  // shown by a mission, the player alive
    ASSERT_TRUE(Tap("DeadCloseBtn"));
    Advance(1.0f);
    EXPECT_EQ(respawner->respawnCount(), respawns);

    health->ImmediateDeath();
    Advance(3.0f);
    ASSERT_TRUE(gc->deadDialog->activeSelf());
    // Drops the event from the first close, so the count below belongs to the second one.
    raised.clear();
    ASSERT_TRUE(Tap("DeadCloseBtn"));
    EXPECT_EQ(raised.size(), 1u) << "the mission is given up";
    Advance(1.0f);
    EXPECT_EQ(respawner->respawnCount(), respawns + 1);
    EXPECT_TRUE(health->IsAlive()) << "not left lying dead in a running game";
    EXPECT_FALSE(gc->deadDialog->activeSelf());
}

TEST_F(InGameDialogs, AReviveRestartsATrainingCourseWhoseVehicleIsDestroyedAtOnce) {
    // Story mode first: there is no training school, and the revive must not need one.
    gc->deadDialog->SetActive(true);
    WatchVideo("DeadReviveBtn");
    Advance(2.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    auto* school = engine::GameObject::Create("TrainingSchool")->AddComponent<game::TrainingSchoolMissions>();
    school->IsVehicleDead = true;
    // Must be false here, or the final check would prove nothing.
    ASSERT_FALSE(school->IsAnyLevelActive);
    gc->deadDialog->SetActive(true);
    WatchVideo("DeadReviveBtn");
    // No time is advanced after the reward, so the course has to be restarted inside the reward
    // call itself.
    EXPECT_TRUE(school->IsAnyLevelActive) << "the course prepared again before the 1 s wait ends";
}

TEST_F(InGameDialogs, TheHealthReviveRefillsHealthWhereThePlayerStands) {
    auto* attributes = gc->player->gameObject()->GetComponent<kits::AttributeManager>();
    auto* health = gc->player->gameObject()->GetComponent<kits::Health>();
    health->Damage(60.0f);
    // The value after the damage is the baseline: the revive must end above it, whatever the exact
    // amount refilled.
    const float hurt = attributes->GetAttribute(kits::AttributeManager::kHealth)->value;
    ASSERT_LT(hurt, 100.0f);
    gc->DeadDilogOnHealth->SetActive(true);
    WatchVideo("DeadHealthReviveBtn");
    EXPECT_EQ(game::GpRewardHandler::RewardType, game::RewardAdType::HealthReward);
    Advance(1.2f);
    EXPECT_GT(attributes->GetAttribute(kits::AttributeManager::kHealth)->value, hurt);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(InGameDialogs, TheStaminaDialogStaysWithoutAVideoAndClosesHalfASecondAfterOne) {
    game::StaminaController* stamina = game::StaminaController::Instance;
    ASSERT_NE(stamina, nullptr);
    // Starts low at 0.2 so that the refill to 1 is visible.
    stamina->smoothValue = 0.2f;
    engine::GameObject* dialog = Named("StaminaDialog");
    engine::GameObject* radar = Named("MiniMap [Circle]");
    ASSERT_TRUE(radar->activeSelf());
    dialog->SetActive(true);
    EXPECT_FALSE(radar->activeSelf()) << "the dialog hides the minimap";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the stamina dialog does not stop the game";
    ASSERT_TRUE(Tap("StaminaVideoBtn"));
    Advance(3.0f);
    EXPECT_TRUE(dialog->activeSelf());

    WatchVideo("StaminaVideoBtn");
    EXPECT_EQ(stamina->smoothValue, 1.0f) << "stamina to full";
    // 0.45 s and then 0.55 s after the reward enclose the half second. The stamina is full at
    // once, but the minimap returns only when the dialog closes.
    Advance(0.45f);
    EXPECT_TRUE(dialog->activeSelf());
    Advance(0.1f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(radar->activeSelf()) << "and shows it again";
}

}  // namespace
