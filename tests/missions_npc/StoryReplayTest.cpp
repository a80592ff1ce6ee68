/*
 * Wins a story level twice in one session of the open world and checks that the second run starts
 * afresh. The fixture registers the content and loads the scene, Answer takes a level through its
 * call, its start button and its cut-scene, and Men lists its enemies. Killing them all is what
 * completes the level, so the stored level number shows each win.
 */
#include <vector>

#include "content/Content.h"
#include "flow/A_MMainMenu.h"
#include "flow/MapMarker.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MissionP1Point.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::PlayerPrefs;

/// The open world's own story levels, answered through the scheduler's call handler and started
/// through the file's start button handler.
class StoryReplay : public GameTest {
protected:
    StoryReplay() {
        content::RegisterAll();
        game::A_MMainMenu::IsLevelFromMainmenu = true;
        engine::SceneManager::LoadSceneNow("OpenWorld");
        Advance(1.0f);
    }
    static game::LevelsManager& lm() { return *game::LevelsManager::Instance; }
    static engine::GameObject* Root(int level) { return lm().Levels[static_cast<std::size_t>(level)].Get(); }
    static std::vector<game::MEnemyAI*> Men(int level) {
        // The true argument takes in inactive men too, so those of a hidden level are still
        // listed.
        return Root(level)->GetComponentsInChildren<game::MEnemyAI>(true);
    }
    /// Answers the call for the stored level, starts part 2 and waits out the cut-scene.
    static void Answer(int level) {
        lm().ActivateLevel();
        Frame();
        Root(level)->GetComponentInChildren<game::MissionP1Point>()->StartLevel();
        Advance(5.0f);
    }
};

TEST_F(StoryReplay, ALevelPlayedAgainInTheSameSceneFindsItsMenBackAtTheirPostsAndCanBeWonAgain) {
    PlayerPrefs::SetInt("TorvelLevels", 0);
    Answer(0);
    std::vector<engine::Vector3> posts;
    for (game::MEnemyAI* man : Men(0)) {
        // The post is read before the kill and after Answer's five seconds, so it is where the man
        // stands once the level is under way.
        posts.push_back(man->transform()->position());
        man->GetComponent<kits::Health>()->ImmediateDeath();
    }
    ASSERT_EQ(posts.size(), 4u);
    // Lets the win complete before the level is answered again.
    Advance(6.0f);
    ASSERT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 1);

    // After the last level the replay call picks any level at random; here it is this one.
    PlayerPrefs::SetInt("TorvelLevels", 0);
    Answer(0);
    std::size_t i = 0;
    // Posts are matched by index, so Men must list the men in the same order in both runs.
    for (game::MEnemyAI* man : Men(0)) {
        SCOPED_TRACE(man->gameObject()->name());
        EXPECT_TRUE(man->gameObject()->activeInHierarchy());
        EXPECT_TRUE(man->GetComponent<kits::Health>()->IsAlive());
        EXPECT_TRUE(man->isActiveAndEnabled());
        EXPECT_TRUE(man->GetComponent<engine::Collider>()->enabled()) << "shots and cars meet him again";
        EXPECT_TRUE(man->GetComponent<game::MapMarker>()->isActive);
        EXPECT_LT(engine::Vector3::Distance(man->transform()->position(), posts[i++]), 3.0f) << "at his post";
        // Each man is killed after his own checks, so the last death completes the level again.
        man->GetComponent<kits::Health>()->ImmediateDeath();
    }
    Advance(2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("TorvelLevels"), 1) << "won again";
    EXPECT_FALSE(lm().IsAnyLevelActive) << "the calls come again";
}

}  // namespace
