/*
 * Plays the story levels in a small hand-built scene, from the answered call to the reward. A run
 * stores the level number in TorvelLevels, has LevelsManager activate that level's root, and
 * starts part 2 through the part-1 point, whose StartLevelMethod calls the level script. The level
 * then completes through deaths, or in some levels through a trigger, and the tests read the
 * outcome from the dialog, the wallet, the stored number and the analytics events. Time is stepped
 * with Frame and Advance, so delays can be checked just before and just after they run out.
 */
#include <functional>
#include <memory>
#include <vector>

#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "flow/Wallet.h"
#include "missions_npc/AgentElimination.h"
#include "missions_npc/CutsceneTrigger.h"
#include "missions_npc/ExpensiveCarCollection.h"
#include "missions_npc/GetBackMoneySuitcase.h"
#include "missions_npc/GetMediBoxUnderwater.h"
#include "missions_npc/HostageFree.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MTimer.h"
#include "missions_npc/MediBox.h"
#include "missions_npc/Meeting_Torvel.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/RescueGF.h"
#include "missions_npc/RescuePoint.h"
#include "missions_npc/SarvikHeli_killHisLobby.h"
#include "missions_npc/StealTruck.h"
#include "missions_npc/TruckPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::LevelsManager;
using game::MissionP1Point;
using game::StoryLevel;

// The controller with its mission-passed dialog and indicator template, a scheduler in story mode
// and nine level roots: the death-count levels carry their scripts, each root a part-1 point.
class StoryLevels : public GameTest {
protected:
    StoryLevels() {
        // Set before the scene loads, so components that read it as they wake already find story
        // mode.
        game::A_MMainMenu::IsLevelFromMainmenu = true;
        engine::SceneManager::RegisterScene("Story", [] {
            auto* gc = GameObject::Create("MGameController")->AddComponent<game::MGameController>();
            gc->playerSpawnPoint = GameObject::Create("playerSpawnPoint")->transform();
            gc->coin = GameObject::Create("coin")->AddComponent<engine::Text>();
            gc->missionCompleteDialog = GameObject::Create("missionCompleteDialog");
            gc->missionCompleteDialog->SetActive(false);
            auto* timer = GameObject::Create("timer");
            timer->SetActive(false);
            gc->timer = timer->AddComponent<game::MTimer>();
            gc->screenIndicator = engine::Prefab(
                "Indicator", std::make_shared<const engine::Prefab::Builder>([](GameObject&) {}));
            auto* lm = GameObject::Create("LevelsManager")->AddComponent<LevelsManager>();
            // The loop index is the level number: it matches the position in lm->Levels and the
            // value kept in TorvelLevels, so the roots must be added in order.
            for (int i = 0; i < 9; ++i) {
                auto* root = GameObject::Create("Level" + std::to_string(i));
                // Part1 and Part2 are siblings under the root, so part 1 can be hidden as the
                // level starts without taking the level script with it.
                auto* part1 = GameObject::Create("Part1", root->transform());
                auto* point = part1->AddComponent<MissionP1Point>();
                point->Part1 = part1;
                point->FileObj = GameObject::Create("FileObj", part1->transform());
                point->FileObjUI = GameObject::Create("FileObjUI", part1->transform());
                point->InitialBriefing = GameObject::Create("InitialBriefing", part1->transform());
                point->InGameCanvas = GameObject::Create("InGameCanvas", part1->transform());
                point->Agent =
                    GameObject::Create("Agent", part1->transform())->AddComponent<kits::Animator>();
                point->ObjectiveStatement = "Meet the agent";
                point->ObjectiveText =
                    GameObject::Create("ObjectiveText", part1->transform())->AddComponent<engine::Text>();
                auto* script = GameObject::Create("Part2", root->transform());
                StoryLevel* level = nullptr;
                switch (i) {
                    case 0:
                        level = script->AddComponent<game::Meeting_Torvel>();
                        break;
                    case 1: {
                        auto* truck = script->AddComponent<game::StealTruck>();
                        truck->TruckMessage = GameObject::Create("TruckMessage", script->transform());
                        truck->TruckMessage->SetActive(false);
                        // Made at the top of the scene, outside the level, so hiding the level
                        // does not hide it.
                        truck->ParkingPoint = GameObject::Create("ParkingPoint");
                        auto* body = GameObject::Create("Truck", script->transform());
                        body->AddComponent<game::TruckPlayer>();
                        truck->Truck = body->transform();
                        level = truck;
                        break;
                    }
                    case 2: {
                        auto* hostage = script->AddComponent<game::HostageFree>();
                        hostage->HostageVillain = GameObject::Create("HostageVillain", script->transform());
                        // Given full weight here so the test can see HostageVillainActive bring
                        // the layer down to 0.
                        hostage->HostageVillain->AddComponent<kits::Animator>()->SetLayerWeight(1, 1.0f);
                        hostage->Hostage = GameObject::Create("Hostage", script->transform())
                                               ->AddComponent<kits::Animator>();
                        level = hostage;
                        break;
                    }
                    case 4: {
                        auto* cars = script->AddComponent<game::ExpensiveCarCollection>();
                        // The six-second length sets how long the video holds the screen; the
                        // video test looks at 5.9 s and 6.1 s.
                        cars->VideoClip = {"CarCollection", 6.0f};
                        auto* video = GameObject::Create("VideoPlayer", script->transform());
                        cars->VideoPlayer = video->AddComponent<kits::VideoPlayer>();
                        cars->videoHolder = GameObject::Create("videoHolder", script->transform());
                        cars->minimap = GameObject::Create("minimap");
                        level = cars;
                        break;
                    }
                    case 6:
                        level = script->AddComponent<game::GetMediBoxUnderwater>();
                        // Shares the level script's object, so the box is hidden together with the
                        // level.
                        script->AddComponent<game::MediBox>();
                        break;
                    case 8: {
                        auto* rescue = script->AddComponent<game::RescueGF>();
                        rescue->HostageVillain = GameObject::Create("HostageVillain", script->transform());
                        rescue->Hostage = GameObject::Create("Hostage", script->transform())
                                              ->AddComponent<kits::Animator>();
                        rescue->lastMissionHouse = GameObject::Create("lastMissionHouse");
                        // Starts hidden so the last test can see that activating level 8 shows it.
                        rescue->lastMissionHouse->SetActive(false);
                        rescue->minimap = GameObject::Create("minimap");
                        auto* trigger = GameObject::Create("CutsceneTrigger", script->transform());
                        trigger->AddComponent<game::CutsceneTrigger>()->MissionParent = rescue;
                        // This point hides the outer MissionP1Point of the same name inside the
                        // case block only; after the switch, point is again the part-1 point that
                        // gets the listener.
                        auto* point = GameObject::Create("RescuePoint", script->transform());
                        point->AddComponent<game::RescuePoint>()->Hostage = rescue->Hostage;
                        level = rescue;
                        break;
                    }
                    case 3:
                        level = script->AddComponent<game::AgentElimination>();
                        break;
                    case 5:
                        level = script->AddComponent<game::GetBackMoneySuitcase>();
                        break;
                    case 7:
                        level = script->AddComponent<game::SarvikHeli_killHisLobby>();
                        break;
                    default:
                        break;
                }
                if (level) {
                    level->CutSceneObject = GameObject::Create("CutScene", script->transform());
                    level->CutSceneObject->SetActive(false);
                    level->levelObject = GameObject::Create("levelObject", script->transform());
                    level->levelObject->SetActive(false);
                    level->indicatorTarget = GameObject::Create("Target", script->transform())->transform();
                    // The listener holds a plain pointer, so the script must live as long as the
                    // point; both sit under the same root.
                    point->StartLevelMethod.AddListener([level] { level->StartLevel(); });
                }
                // Hidden once fully built, so a level stays out of play until the scheduler
                // activates its root.
                root->SetActive(false);
                lm->Levels.emplace_back(root);
            }
        });
        // From here on gc() and lm() can be used, as loading the scene creates both instances.
        engine::SceneManager::LoadSceneNow("Story");
        GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        Frame();
    }

    /// A collider of the tag as what enters a trigger.
    static engine::Collider* Body(const char* tag) {
        auto* go = GameObject::Create(tag);
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
    // Picks the part-2 completion events out of all recorded ones and keeps their order, so a
    // comparison catches a missing, repeated or misplaced event.
    static std::vector<std::string> Completions() {
        std::vector<std::string> out;
        for (const std::string& e : sdk::ScriptedAnalytics::EventNames())
            if (e.find("_Part2_Completed") != std::string::npos)
                out.push_back(e);
        return out;
    }

    static game::MGameController& gc() { return *game::MGameController::Instance; }
    static LevelsManager& lm() { return *LevelsManager::Instance; }
    static GameObject* Root(int i) { return lm().Levels[static_cast<size_t>(i)].Get(); }
    // The true argument includes inactive objects, so the lookup also works while the root or its
    // Part1 is hidden.
    static MissionP1Point* Point(int i) { return Root(i)->GetComponentInChildren<MissionP1Point>(true); }
    static StoryLevel* Level(int i) { return Root(i)->GetComponentInChildren<StoryLevel>(true); }

    /// Answers a call for level `i` and runs it to the start of part 2 (cut-scene over).
    StoryLevel* Begin(int i) {
        // The order matters: the stored number picks the level, ActivateLevel brings up its root,
        // and only then does the point's StartLevel fire the listener that starts the script.
        // StopCutScene comes last, so the caller gets a level ready for deaths and triggers.
        PlayerPrefs::SetInt("TorvelLevels", i);
        lm().ActivateLevel();
        Frame();
        Point(i)->StartLevel();
        Level(i)->StopCutScene();
        return Level(i);
    }
    bool passed() const { return gc().missionCompleteDialog->activeSelf(); }
};

TEST_F(StoryLevels, EachLevelCompletesOnItsDeathCountAfterItsDelayOnceAndHidesItself) {
    struct Case {
        int level, deaths;
        float delay;
        // True where the level object is still active just after the completion and is hidden a
        // little later; false where both happen together.
        bool hideLater;
    };
    // Level 6 is not listed because it is won by touching its box, which has a test of its own.
    // Level 4 has no delay, so it completes within the tenth death's own call.
    const Case cases[] = {{0, 4, 1.5f, false}, {1, 6, 1.5f, false}, {2, 3, 3.0f, false},
                          {3, 1, 1.5f, true},  {4, 10, 0.0f, true}, {5, 3, 1.5f, true},
                          {7, 9, 1.5f, true},  {8, 12, 1.0f, false}};
    for (const Case& c : cases) {
        // The dialog is shared by the levels and would still be open from the pass before, making
        // passed() true too early.
        gc().missionCompleteDialog->SetActive(false);
        StoryLevel* level = Begin(c.level);
        // Read afresh in each pass, since the balance grows by 1000 with each level won.
        const int coins = game::Wallet::Balance();
        for (int d = 1; d < c.deaths; ++d)
            level->EnemyDeathCounterEvent();
        // Waiting longer than the delay shows that one death too few started nothing: level 0 gets
        // three deaths and 2.5 s, and the dialog must stay shut.
        Advance(c.delay + 1.0f);
        EXPECT_FALSE(passed()) << c.level;
        level->EnemyDeathCounterEvent();
        level->EnemyDeathCounterEvent();  // one past the threshold within the delay
        // Checked on both sides of the delay: with 1.5 s the dialog is still shut at 1.4 s and
        // open at 1.6 s. With no delay there is no earlier moment to look at.
        if (c.delay > 0.0f) {
            Advance(c.delay - 0.1f);
            EXPECT_FALSE(passed()) << c.level;
        }
        Advance(0.2f);
        EXPECT_TRUE(passed()) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), c.level + 1) << c.level;
        EXPECT_EQ(game::Wallet::Balance(), coins + 1000) << c.level;
        EXPECT_EQ(level->gameObject()->activeSelf(), c.hideLater) << c.level;
        // Long enough for the late-hiding levels to go, so the next death reaches a level that is
        // already over and hidden.
        Advance(2.5f);
        level->EnemyDeathCounterEvent();  // a straggler after the completion
        Advance(c.delay + 0.5f);
        EXPECT_FALSE(level->gameObject()->activeSelf()) << c.level;
        EXPECT_EQ(game::Wallet::Balance(), coins + 1000) << c.level;
        EXPECT_FALSE(lm().IsAnyLevelActive);
    }
    // One event per level in the order played, although each level got two deaths more than it
    // needed.
    EXPECT_EQ(Completions(),
              (std::vector<std::string>{"Level_0_Part2_Completed", "Level_1_Part2_Completed",
                                        "Level_2_Part2_Completed", "Level_3_Part2_Completed",
                                        "Level_4_Part2_Completed", "Level_5_Part2_Completed",
                                        "Level_7_Part2_Completed", "Level_8_Part2_Completed"}));
}

TEST_F(StoryLevels, PartOneBriefsSendsThePlayerToTheAgentAndOpensTheFile) {
    lm().ActivateLevel();
    Frame();
    MissionP1Point* point = Point(0);
    EXPECT_EQ(point->ObjectiveText->text(), "Meet the agent");
    EXPECT_FALSE(point->FileObjUI->activeSelf());
    Advance(3.1f);
    EXPECT_FALSE(point->InitialBriefing->activeSelf());
    // The one indicator so far belongs to part 1; the count after the start of part 2 is compared
    // with it.
    ASSERT_EQ(gc().indicatorHolder.size(), 1u);

    auto* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* body = player->AddComponent<engine::BoxCollider>();
    point->Agent->currentClipCount = 2;  // mid-blend: the file opens after two seconds
    point->OnTriggerEnter(body);
    EXPECT_TRUE(point->Agent->GetBool("Give"));
    EXPECT_FLOAT_EQ(point->Agent->speed, 2.0f);
    EXPECT_FALSE(point->InGameCanvas->activeSelf());
    EXPECT_TRUE(point->FileObj->activeSelf());
    // The two steps bracket the two-second wait: 1.9 s is too early and 2.1 s is past it.
    Advance(1.9f);
    EXPECT_FALSE(point->FileObjUI->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(point->FileObjUI->activeSelf());
    EXPECT_FALSE(point->FileObj->activeSelf());

    // A level that points its indicator as part 2 starts keeps it.
    point->StartLevelMethod.AddListener([] { gc().InitScreenIndicator(gc().playerSpawnPoint); });
    // Two listeners now fire: the one from the fixture, which starts the level and its cut-scene,
    // and the one just added, which sets an indicator.
    point->StartLevel();
    Frame();
    EXPECT_FALSE(point->Part1->activeSelf());
    EXPECT_TRUE(Level(0)->CutSceneObject->activeSelf());
    // One is left: two would mean that part 1's indicator stayed, none that the listener's was
    // cleared along with it.
    EXPECT_EQ(gc().indicatorHolder.size(), 1u);
    Level(0)->StopCutScene();
    EXPECT_TRUE(Level(0)->levelObject->activeSelf());
    EXPECT_FALSE(Level(0)->CutSceneObject->activeSelf());
}

TEST_F(StoryLevels, ALevelReplayedInTheSameSceneStartsAfreshAndCompletesAgain) {
    StoryLevel* level = Begin(3);
    level->EnemyDeathCounterEvent();
    // Covers both the 1.5 s delay and the later hiding, so the replay starts from a level that is
    // fully put away.
    Advance(4.0f);
    ASSERT_FALSE(level->gameObject()->activeSelf());
    ASSERT_FALSE(Point(3)->Part1->activeSelf());

    const int coins = game::Wallet::Balance();
    // Begin writes 3 back over the 4 that the first win stored, then goes through the scheduler as
    // a new call would.
    Begin(3);
    EXPECT_TRUE(level->gameObject()->activeSelf());
    // Level 3 needs a single death, so a count carried over from the first run would make this
    // run's first death the second, past the threshold.
    EXPECT_EQ(level->Counter, 0);
    level->EnemyDeathCounterEvent();
    Advance(2.0f);
    EXPECT_EQ(game::Wallet::Balance(), coins + 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 4);
}

TEST_F(StoryLevels, TheStolenTruckParkedCompletesOnceWithoutAnEventAndStaysInTheWorld) {
    // The cast relies on the fixture having put a StealTruck at level 1.
    auto* level = static_cast<game::StealTruck*>(Begin(1));
    EXPECT_EQ(gc().indicatorHolder.size(), 1u) << "on the truck";
    level->SwitchTarget();
    EXPECT_TRUE(level->TruckMessage->activeSelf());
    Advance(2.1f);
    EXPECT_FALSE(level->TruckMessage->activeSelf());
    // A second indicator joins the first, which is not removed.
    ASSERT_EQ(gc().indicatorHolder.size(), 2u);

    auto* truck = level->Truck->GetComponent<game::TruckPlayer>();
    engine::Collider* parking = Body("ParkingPoint");
    const int coins = game::Wallet::Balance();
    truck->OnTriggerEnter(Body("Untagged"));
    truck->OnTriggerEnter(parking);
    Advance(1.0f);
    truck->OnTriggerEnter(parking);  // rolled out and back in before the completion
    level->EnemyDeathCounterEvent();
    for (int d = 0; d < 6; ++d)
        level->EnemyDeathCounterEvent();  // and the guards killed after all
    // This is 1.6 s after the first touch. A 1.5 s delay counted from that touch is over by now;
    // counted again from the second touch at 1.0 s, it would last until 2.5 s.
    Advance(0.6f);
    EXPECT_TRUE(passed());
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 2);
    EXPECT_FALSE(level->gameObject()->activeSelf());
    EXPECT_TRUE(truck->gameObject()->activeInHierarchy()) << "the truck is left where it was parked";
    // With no parent the truck no longer depends on the level object, which is inactive by now.
    EXPECT_EQ(truck->transform()->parent(), nullptr);
    // Time enough for a second completion, from the repeated touch or the seven deaths, to pay out
    // if one had been started.
    Advance(3.0f);
    EXPECT_EQ(game::Wallet::Balance(), coins + 1000);
    // Parking sends no completion event, and the deaths that followed it, though past the
    // threshold of six, must not send one either.
    EXPECT_TRUE(Completions().empty());
}

TEST_F(StoryLevels, TheTruckLevelWonByKillsKeepsTheTruckAndWhoeverDrivesIt) {
    auto* level = static_cast<game::StealTruck*>(Begin(1));
    for (int d = 0; d < 6; ++d)
        level->EnemyDeathCounterEvent();
    // Just past the 1.5 s delay of a win by deaths.
    Advance(1.6f);
    ASSERT_TRUE(passed());
    EXPECT_FALSE(level->gameObject()->activeSelf());
    EXPECT_TRUE(level->Truck->gameObject()->activeInHierarchy());
    const int coins = game::Wallet::Balance();
    // The truck stays in play after the win, so it can still reach the parking point; the level
    // has to ignore that.
    level->Truck->GetComponent<game::TruckPlayer>()->OnTriggerEnter(Body("ParkingPoint"));
    Advance(2.0f);
    EXPECT_EQ(game::Wallet::Balance(), coins) << "a completed level pays no more";
}

TEST_F(StoryLevels, TheHostageIsHeldForThirtySecondsAndFreedByTheThirdGuardsDeath) {
    auto* level = static_cast<game::HostageFree*>(Begin(2));
    EXPECT_EQ(gc().indicatorHolder.size(), 1u);
    level->HostageVillainActive();
    Frame();
    EXPECT_FLOAT_EQ(level->HostageVillain->GetComponent<kits::Animator>()->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(level->Hostage->GetInteger("state"), 1);
    EXPECT_TRUE(gc().timer->isTimeStart);
    // Compared as a total, so the check does not depend on how the time is split between the two
    // fields.
    EXPECT_EQ(gc().timer->minutes * 60 + gc().timer->seconds, 30);
    level->OnDeadVillain();
    level->OnDeadVillain();
    // State 1 is the held hostage and state 2 the freed one, so two deaths must leave her at 1.
    EXPECT_EQ(level->Hostage->GetInteger("state"), 1);
    level->OnDeadVillain();
    EXPECT_EQ(level->Hostage->GetInteger("state"), 2);
    EXPECT_EQ(Completions(), std::vector<std::string>{"Level_2_Part2_Completed"}) << "sent as she is freed";
    // The event goes out with the third death, but the dialog and the hiding wait for the 3 s
    // delay: not yet at 2.9 s, done by 3.1 s.
    Advance(2.9f);
    EXPECT_TRUE(level->Hostage->gameObject()->activeSelf());
    Advance(0.2f);
    EXPECT_FALSE(level->Hostage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(passed());
    EXPECT_FALSE(gc().timer->gameObject()->activeSelf()) << "the countdown stops with the completion";
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 3);
}

TEST_F(StoryLevels, TheCarCollectionVideoPlaysOnceOverTheMinimapAndOnlyTheTenthCarCompletes) {
    auto* level = static_cast<game::ExpensiveCarCollection*>(Begin(4));
    EXPECT_EQ(level->VideoPlayer->clip, "CarCollection");
    EXPECT_FALSE(level->videoHolder->activeSelf());
    level->PlayVideo();
    EXPECT_FALSE(level->minimap->activeSelf());
    EXPECT_TRUE(level->videoHolder->activeSelf());
    EXPECT_TRUE(level->VideoPlayer->isPlaying());
    Advance(5.9f);
    EXPECT_TRUE(level->videoHolder->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(level->minimap->activeSelf());
    EXPECT_FALSE(level->videoHolder->activeSelf());
    EXPECT_FALSE(level->VideoPlayer->gameObject()->activeSelf());
    // The clip is cleared after playing, which is why the PlayVideo call below has nothing left to
    // show.
    EXPECT_EQ(level->VideoPlayer->clip, "");
    level->PlayVideo();  // a second signal finds no clip: the video is put away at once
    Frame();
    EXPECT_TRUE(level->minimap->activeSelf());

    for (int car = 1; car <= 9; ++car)
        level->EnemyDeathCounterEvent();
    EXPECT_FALSE(passed());
    // The running count is written to the log, so nine deaths must have left a 9 there.
    EXPECT_TRUE(log.Contains("9"));
    level->EnemyDeathCounterEvent();
    EXPECT_TRUE(passed()) << "no delay";
    EXPECT_TRUE(level->gameObject()->activeSelf());
    // The level stays active for a while after its completion, so the two are checked apart: still
    // there as the dialog opens, gone 2.1 s later.
    Advance(2.1f);
    EXPECT_FALSE(level->gameObject()->activeSelf());
}

TEST_F(StoryLevels, TouchingTheMediBoxCompletesLevelSixOnce) {
    // Found before the level is begun, while the root is still hidden, so the search has to
    // include inactive objects.
    auto* box = Root(6)->GetComponentInChildren<game::MediBox>(true);
    engine::Collider* player = Body("Player");
    StoryLevel* level = Begin(6);
    box->OnTriggerEnter(Body("TrafficCar"));
    box->OnTriggerEnter(player);
    Advance(1.0f);
    box->OnTriggerEnter(player);
    // Now 1.6 s after the player's first touch but only 0.6 s after his second, so the completion
    // keeps to the first touch's schedule.
    Advance(0.6f);
    EXPECT_TRUE(passed());
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 7);
    EXPECT_FALSE(level->gameObject()->activeSelf());
    EXPECT_EQ(Completions(), std::vector<std::string>{"Level_6_Part2_Completed"});
}

TEST_F(StoryLevels, TheLastLevelPointsAtTheVillainPlaysItsCutSceneOnceAndEndsAtTheHostage) {
    // Begin is not used, because it ends the cut-scene straight away and this test looks at the
    // moments before and during it.
    PlayerPrefs::SetInt("TorvelLevels", 8);
    lm().ActivateLevel();
    Frame();
    auto* level = static_cast<game::RescueGF*>(Level(8));
    EXPECT_TRUE(level->lastMissionHouse->activeSelf());
    Point(8)->StartLevel();
    ASSERT_EQ(gc().indicatorHolder.size(), 1u) << "the villain's indicator survives the briefing's clear-up";
    EXPECT_FALSE(level->CutSceneObject->activeSelf()) << "the cut-scene waits for the trigger";

    // The root is active by now, so the search needs no flag for hidden objects.
    auto* trigger = Root(8)->GetComponentInChildren<game::CutsceneTrigger>();
    trigger->OnTriggerEnter(Body("Pedestrain"));
    EXPECT_FALSE(level->CutSceneObject->activeSelf());
    // A car's body sets off the cut-scene, while the collider tagged Pedestrain just before did
    // not.
    trigger->OnTriggerEnter(Body("TrafficCar"));
    EXPECT_TRUE(level->CutSceneObject->activeSelf());
    level->StopCutScene();
    EXPECT_FALSE(level->CutSceneObject->activeSelf());
    EXPECT_EQ(gc().indicatorHolder.size(), 1u) << "no second indicator after the cut-scene";
    trigger->OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(level->CutSceneObject->activeSelf()) << "once per run";

    auto* point = Root(8)->GetComponentInChildren<game::RescuePoint>();
    const int coins = game::Wallet::Balance();
    point->OnTriggerEnter(Body("Player"));
    EXPECT_TRUE(level->Hostage->GetBool("Stand"));
    // Twelve is the number of deaths that wins this level, so both ways to win overlap within the
    // delay, and the balance below must still rise by 1000 just once.
    for (int d = 0; d < 12; ++d)
        level->OnDeadVillain();  // the guards fall while she is being reached
    Advance(1.6f);
    EXPECT_TRUE(passed());
    EXPECT_FALSE(point->gameObject()->activeSelf());
    EXPECT_FALSE(level->gameObject()->activeSelf()) << "the guards go with the level";
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 9);
    Advance(2.0f);
    EXPECT_EQ(game::Wallet::Balance(), coins + 1000);
    // The twelfth death must not send the event either, as the touch had already decided the
    // level.
    EXPECT_TRUE(Completions().empty()) << "reaching her sends no event";
}

}  // namespace
