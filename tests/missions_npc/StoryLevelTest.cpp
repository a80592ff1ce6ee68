#include <functional>
#include <memory>
#include <vector>

#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "flow/Wallet.h"
#include "missions_npc/AgentElimination.h"
#include "missions_npc/GetBackMoneySuitcase.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/Meeting_Torvel.h"
#include "missions_npc/MissionP1Point.h"
#include "missions_npc/SarvikHeli_killHisLobby.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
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
        game::A_MMainMenu::IsLevelFromMainmenu = true;
        engine::SceneManager::RegisterScene("Story", [] {
            auto* gc = GameObject::Create("MGameController")->AddComponent<game::MGameController>();
            gc->playerSpawnPoint = GameObject::Create("playerSpawnPoint")->transform();
            gc->coin = GameObject::Create("coin")->AddComponent<engine::Text>();
            gc->missionCompleteDialog = GameObject::Create("missionCompleteDialog");
            gc->missionCompleteDialog->SetActive(false);
            gc->screenIndicator = engine::Prefab(
                "Indicator", std::make_shared<const engine::Prefab::Builder>([](GameObject&) {}));
            auto* lm = GameObject::Create("LevelsManager")->AddComponent<LevelsManager>();
            for (int i = 0; i < 9; ++i) {
                auto* root = GameObject::Create("Level" + std::to_string(i));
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
                    point->StartLevelMethod.AddListener([level] { level->StartLevel(); });
                }
                root->SetActive(false);
                lm->Levels.emplace_back(root);
            }
        });
        engine::SceneManager::LoadSceneNow("Story");
        Frame();
    }

    static game::MGameController& gc() { return *game::MGameController::Instance; }
    static LevelsManager& lm() { return *LevelsManager::Instance; }
    static GameObject* Root(int i) { return lm().Levels[static_cast<size_t>(i)].Get(); }
    static MissionP1Point* Point(int i) { return Root(i)->GetComponentInChildren<MissionP1Point>(true); }
    static StoryLevel* Level(int i) { return Root(i)->GetComponentInChildren<StoryLevel>(true); }

    /// Answers a call for level `i` and runs it to the start of part 2 (cut-scene over).
    StoryLevel* Begin(int i) {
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
        bool hideLater;
    };
    const Case cases[] = {{0, 4, 1.5f, false}, {3, 1, 1.5f, true}, {5, 3, 1.5f, true}, {7, 9, 1.5f, true}};
    for (const Case& c : cases) {
        gc().missionCompleteDialog->SetActive(false);
        StoryLevel* level = Begin(c.level);
        const int coins = game::Wallet::Balance();
        for (int d = 1; d < c.deaths; ++d)
            level->EnemyDeathCounterEvent();
        Advance(c.delay + 1.0f);
        EXPECT_FALSE(passed()) << c.level;
        level->EnemyDeathCounterEvent();
        level->EnemyDeathCounterEvent();  // one past the threshold within the delay
        Advance(c.delay - 0.1f);
        EXPECT_FALSE(passed()) << c.level;
        Advance(0.2f);
        EXPECT_TRUE(passed()) << c.level;
        EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), c.level + 1) << c.level;
        EXPECT_EQ(game::Wallet::Balance(), coins + 1000) << c.level;
        EXPECT_EQ(level->gameObject()->activeSelf(), c.hideLater) << c.level;
        Advance(2.5f);
        level->EnemyDeathCounterEvent();  // a straggler after the completion
        Advance(c.delay + 0.5f);
        EXPECT_FALSE(level->gameObject()->activeSelf()) << c.level;
        EXPECT_EQ(game::Wallet::Balance(), coins + 1000) << c.level;
        EXPECT_FALSE(lm().IsAnyLevelActive);
    }
}

TEST_F(StoryLevels, PartOneBriefsSendsThePlayerToTheAgentAndOpensTheFile) {
    lm().ActivateLevel();
    Frame();
    MissionP1Point* point = Point(0);
    EXPECT_EQ(point->ObjectiveText->text(), "Meet the agent");
    EXPECT_FALSE(point->FileObjUI->activeSelf());
    Advance(3.1f);
    EXPECT_FALSE(point->InitialBriefing->activeSelf());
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
    Advance(1.9f);
    EXPECT_FALSE(point->FileObjUI->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(point->FileObjUI->activeSelf());
    EXPECT_FALSE(point->FileObj->activeSelf());

    // A level that points its indicator as part 2 starts keeps it.
    point->StartLevelMethod.AddListener([] { gc().InitScreenIndicator(gc().playerSpawnPoint); });
    point->StartLevel();
    Frame();
    EXPECT_FALSE(point->Part1->activeSelf());
    EXPECT_TRUE(Level(0)->CutSceneObject->activeSelf());
    EXPECT_EQ(gc().indicatorHolder.size(), 1u);
    Level(0)->StopCutScene();
    EXPECT_TRUE(Level(0)->levelObject->activeSelf());
    EXPECT_FALSE(Level(0)->CutSceneObject->activeSelf());
}

TEST_F(StoryLevels, ALevelReplayedInTheSameSceneStartsAfreshAndCompletesAgain) {
    StoryLevel* level = Begin(3);
    level->EnemyDeathCounterEvent();
    Advance(4.0f);
    ASSERT_FALSE(level->gameObject()->activeSelf());
    ASSERT_FALSE(Point(3)->Part1->activeSelf());

    const int coins = game::Wallet::Balance();
    Begin(3);
    EXPECT_TRUE(level->gameObject()->activeSelf());
    EXPECT_EQ(level->Counter, 0);
    level->EnemyDeathCounterEvent();
    Advance(2.0f);
    EXPECT_EQ(game::Wallet::Balance(), coins + 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 4);
}

}  // namespace
