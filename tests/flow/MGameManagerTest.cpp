/*
 * Checks the game record that is shared by everything calling Instance(): its defaults, what a
 * mission reset clears and keeps, and how long it lives. The cases change one and the same object,
 * so each relies on starting with a fresh record.
 */
#include "flow/MGameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

using game::MGameManager;

namespace {

class GameState : public GameTest {};

TEST_F(GameState, AFreshRecordHasTheDefaults) {
    MGameManager& m = MGameManager::Instance();
    EXPECT_EQ(&m, &MGameManager::Instance()) << "one record";
    EXPECT_EQ(m.playerName, "Vevur");
    EXPECT_EQ(m.reward, 1000);
    EXPECT_FLOAT_EQ(m.destroyedForce, 20000.0f);
    EXPECT_EQ(m.direction, engine::Vector3(0, 1, 0));
    EXPECT_EQ(m.MissionType, "");
    EXPECT_EQ(m.SarvikKilledCount + m.TotalSarvikToKill + m.stuntCapturePointCount + m.totalPointsToCapture,
              0);
}

TEST_F(GameState, ResetMeClearsTheMissionButKeepsChoiceRewardAndWreckSettings) {
    MGameManager& m = MGameManager::Instance();
    // The values differ from the defaults, so a kept field cannot be confused with one put back:
    // reward 2500 against 1000, force 50000 against 20000.
    m.stuntCapturePointCount = 2;
    m.totalPointsToCapture = 5;
    m.SarvikKilledCount = 3;
    m.TotalSarvikToKill = 6;
    m.MissionType = "MOfficersDealer";
    m.reward = 2500;
    m.playerName = "VoriRuze";
    m.destroyedForce = 50000;
    m.direction = {0.5f, 0.2f, 1};
    m.ResetMe();
    EXPECT_EQ(m.SarvikKilledCount + m.TotalSarvikToKill + m.stuntCapturePointCount + m.totalPointsToCapture,
              0);
    EXPECT_EQ(m.MissionType, "");
    EXPECT_EQ(m.reward, 2500);
    EXPECT_EQ(m.playerName, "VoriRuze");
    EXPECT_FLOAT_EQ(m.destroyedForce, 50000);
    EXPECT_EQ(m.direction, engine::Vector3(0.5f, 0.2f, 1));
}

TEST_F(GameState, TheRecordSurvivesSceneLoadsButNotTheTestFixture) {
    MGameManager::Instance().playerName = "VoriRuze";
    engine::SceneManager::RegisterScene("A", [] {});
    engine::SceneManager::LoadSceneNow("A");
    engine::SceneManager::LoadSceneNow("A");
    EXPECT_EQ(MGameManager::Instance().playerName, "VoriRuze");
    // Loading a scene twice leaves the name alone; resetting the runtime drops the record, and the
    // next Instance() call starts again from the defaults.
    engine::Runtime::Reset();
    EXPECT_EQ(MGameManager::Instance().playerName, "Vevur");
}

}  // namespace
