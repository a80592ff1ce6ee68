/*
 * Boots the game directly, without the runner, and follows one path from scene 0 through the
 * privacy policy and the loading bar to the menu and into the open world, then checks the state a
 * new player starts with. Each stage depends on the one before: memory size and content are set up
 * before the first scene loads, and a button is looked up only once its scene is active.
 */
#include "content/Content.h"
#include "flow/MGameController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/os/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UIQuery.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class BootToOpenWorld : public GameTest {};

TEST_F(BootToOpenWorld, SplashMenuAndStartGameReachTheOpenWorldWithTheDefaultCharacter) {
    os::DeviceInfo::SetSystemMemoryOverrideMB(6144);
    content::RegisterAll();
    SceneManager::LoadSceneNow(0);
    EXPECT_TRUE(log.Contains("RAM Level: 5   (Detected RAM: 6144 MB)"));

    Frame();
    Button* accept = UIQuery::FindButton("AcceptBtn");
    ASSERT_NE(accept, nullptr) << "a first start shows the privacy policy";
    ASSERT_TRUE(accept->Press());
    // 9 s after the accept the bar is still running; 1.5 s more makes 10.5 s, so the two checks
    // bracket the moment the menu loads.
    Advance(9.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "still on the loading bar";
    Advance(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");

    Button* start = UIQuery::FindButton("StartGame");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Press());
    Frame();
    ASSERT_EQ(SceneManager::GetActiveScene().name, "OpenWorld");
    Advance(1.0f);

    // What the runner's status shows.
    auto* gc = game::MGameController::Instance.Get();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->player);
    EXPECT_EQ(gc->player->gameObject()->name(), "Vevur(Clone)");
    const Vector3 spawn = gc->playerSpawnPoint->position();
    // Only x and z come from the spawn point; y must be 0 whatever height the point has.
    EXPECT_EQ(gc->player->position(), (Vector3{spawn.x, 0.0f, spawn.z}))
        << "at the spawn point, on the ground";
    EXPECT_FALSE(gc->isPlayerInCar || gc->isPlayerOnBike || gc->isPlayerFlying) << "on foot";
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1000) << "the first-run grant of the menu";
    EXPECT_EQ(UIQuery::Find<Text>("coin")->text(), "1000$");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("Player name==Vevur(Clone)"));
}

}  // namespace
