/*
 * Measures when a level scheduler shows its call button, and how answering a call and completing a
 * level change the stored progress, the coins and the next calls. Load builds a small scene and
 * notes its start time; Rings then steps through real time and returns the windows in which the
 * button showed, counted from `start`. A test may move `start` to count from a later event, such
 * as a completion. The story flag and the progress have to be set before Load.
 */
#include <utility>
#include <vector>

#include "flow/A_MMainMenu.h"
#include "flow/Wallet.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/LevelsManager1.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using game::A_MMainMenu;
using game::LevelsManager;
using game::LevelsManager1;

using Windows = std::vector<std::pair<int, int>>;

// A scene with a scheduler, its call button and `levels` hidden level roots. The flag and the
// stored progress are set before the scene loads, as the main menu does.
class CallSchedule : public GameTest {
protected:
    // Registers the scene afresh on each call, so one test can load lists of different lengths.
    // The lambda captures by value because it runs later, when the scene is loaded. The twin is
    // handled through the base type, so the helpers below serve both schedulers.
    void Load(int levels, bool twin = false) {
        engine::SceneManager::RegisterScene("Calls", [levels, twin] {
            auto* go = GameObject::Create("LevelsManager");
            LevelsManager* lm = twin ? go->AddComponent<LevelsManager1>() : go->AddComponent<LevelsManager>();
            lm->CallButton = GameObject::Create("CallButton");
            lm->CallButton->SetActive(false);
            for (int i = 0; i < levels; ++i) {
                auto* root = GameObject::Create("Level" + std::to_string(i));
                root->SetActive(false);
                lm->Levels.emplace_back(root);
            }
        });
        engine::SceneManager::LoadSceneNow("Calls");
        manager = GameObject::Find("LevelsManager")->GetComponent<LevelsManager>();
        start = Time::realtimeSinceStartup();
    }

    bool ringing() const { return manager->CallButton->activeSelf(); }

    /// The windows (whole seconds since the scene loaded) in which the button showed, over `seconds`.
    Windows Rings(float seconds) {
        // A quarter-second step means a change of the button is noticed at most 0.25 s late, which
        // whole-second windows absorb.
        Windows windows;
        bool was = ringing();
        const float until = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < until) {
            engine::Runtime::Advance(0.25f, 0.25f);
            const bool now = ringing();
            // The cast cuts off the fraction, so a sum that lands at 74.995 would count as 74; the
            // added 0.01 makes it 75.
            const int at = static_cast<int>(Time::realtimeSinceStartup() - start + 0.01f);
            // The end stays -1 until the button hides, so a call still ringing when the time is up
            // shows as an open window.
            if (now && !was)
                windows.push_back({at, -1});
            // If the button was already showing at the start, its hiding has no window to close;
            // the check on an empty list skips it.
            if (!now && was && !windows.empty())
                windows.back().second = at;
            was = now;
        }
        return windows;
    }

    int Shown() const {
        int shown = 0;
        for (auto& level : manager->Levels)
            shown += level->activeSelf() ? 1 : 0;
        return shown;
    }

    LevelsManager* manager = nullptr;
    float start = 0;
};

TEST_F(CallSchedule, CallsRingOnRealTimeAlsoWhilePausedAndNeverOutsideStoryMode) {
    struct Case {
        bool story;
        float timeScale;
        Windows rings;
    };
    // First call after 75 s, ringing for 15 s, then 40 s of quiet: 75 to 90, 90 + 40 = 130 to 145,
    // and so on. Time scale 0 must give the same table.
    const Case cases[] = {
        {true, 1.0f, {{75, 90}, {130, 145}, {185, 200}, {240, 255}}},
        {true, 0.0f, {{75, 90}, {130, 145}, {185, 200}, {240, 255}}},
        {false, 1.0f, {}},
    };
    for (const Case& c : cases) {
        A_MMainMenu::IsLevelFromMainmenu = c.story;
        Time::SetTimeScale(c.timeScale);
        Load(9);
        EXPECT_EQ(Rings(260.0f), c.rings) << "story=" << c.story << " scale=" << c.timeScale;
    }
}

TEST_F(CallSchedule, AnsweringStartsTheStoredLevelAndCompletingPaysOnceAndCallsAgainIn40s) {
    A_MMainMenu::IsLevelFromMainmenu = true;
    PlayerPrefs::SetInt("TorvelLevels", 2);
    Load(9);
    const int coins = game::Wallet::Balance();
    // Stops at 76 s, one second into the first ring, so that there is a call to answer.
    Rings(76.0f);
    ASSERT_TRUE(ringing());
    manager->ActivateLevel();
    EXPECT_FALSE(ringing());
    EXPECT_TRUE(manager->Levels[2]->activeSelf());
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(manager->CurrentLevel, 2);
    EXPECT_TRUE(Rings(200.0f).empty());  // no call while a level runs

    // Windows now count from the completion: 40 to 55, then 55 + 40 = 95 to 110.
    start = Time::realtimeSinceStartup();
    manager->LevelsCompleteCounter(3);
    manager->LevelsCompleteCounter(3);  // a second report of the same completion
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 3);
    EXPECT_EQ(A_MMainMenu::LevelNumber, 3);
    EXPECT_EQ(game::Wallet::Balance(), coins + 1000);
    EXPECT_FALSE(manager->IsAnyLevelActive);
    EXPECT_EQ(Rings(110.0f), (Windows{{40, 55}, {95, 110}}));
}

TEST_F(CallSchedule, PastTheLastLevelOneCallOffersARandomReplay) {
    A_MMainMenu::IsLevelFromMainmenu = true;
    // Three levels have the indices 0 to 2, so a stored 3 is just past the last. That allows a
    // single call, with no repeat in 300 s.
    PlayerPrefs::SetInt("TorvelLevels", 3);
    Load(3);
    EXPECT_EQ(Rings(300.0f), (Windows{{75, 90}}));
    manager->ActivateLevel();
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(manager->IsAnyLevelActive);
    start = Time::realtimeSinceStartup();
    // The report overwrites the stored 3 with the lower 2, which is inside the list again, so the
    // next call comes after 40 s as usual.
    manager->LevelsCompleteCounter(2);  // the replayed level's own next number
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 2);
    EXPECT_EQ(Rings(60.0f), (Windows{{40, 55}}));

    // Progress beyond the list (a shorter list than the store): no call at all.
    PlayerPrefs::SetInt("TorvelLevels", 5);
    Load(3);
    EXPECT_TRUE(Rings(120.0f).empty());
}

TEST_F(CallSchedule, TheTwinSchedulerHasItsOwnFlagKeyAndWaits) {
    A_MMainMenu::IsLevelFromMainmenu_TS = true;
    Load(4, true);
    // The twin waits 55 s for the first call and 30 s between calls, and rings for the same 15 s:
    // 55 to 70, 70 + 30 = 100 to 115, 145 to 160.
    EXPECT_EQ(Rings(161.0f), (Windows{{55, 70}, {100, 115}, {145, 160}}));
    EXPECT_EQ(LevelsManager::Instance.Get(), nullptr);
    manager->ActivateLevel();
    manager->LevelsCompleteCounter(1);
    EXPECT_EQ(PlayerPrefs::GetInt("MiniLevels"), 1);
    EXPECT_EQ(A_MMainMenu::LevelNumber_TS, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 0);
}

}  // namespace
