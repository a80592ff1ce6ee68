/*
 * Checks how the opening cut-scene hands over to the game, by waking a manager wired to plain
 * objects and reading which of them are active after given amounts of time. One stored integer
 * picks the path at start: 1 plays the cut-scene, and the other values tried go straight to the
 * transition. The skip, the landing step and the skip button end in the same sequence: black panel
 * up, cut-scene group swapped for the game half a second later, panel down after another half
 * second.
 */
#include <string>

#include "missions_npc/CutSceneManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;

// The manager with one object of each kind: the game, the cut-scene group and its shots, the
// black panel; `Begin` wakes it as the scene starts.
class OpeningTransition : public GameTest {
protected:
    OpeningTransition() {
        root = GameObject::Create("CutSceneManager");
        // The root stays inactive while its fields are filled in, so the manager cannot wake and
        // read them before Begin switches it on.
        root->SetActive(false);
        manager = root->AddComponent<game::CutSceneManager>();
        sound = root->AddComponent<engine::AudioSource>();
        sound->SetPlayOnAwake(false);
        sound->SetClip(engine::AudioClips::Register("Whoosh", 1.0f));
        game = Object("Game", true);
        manager->GameData = {game, nullptr};  // an empty entry is skipped
        manager->CutSceneGroup = Object("CutSceneGroup", false);
        manager->ZeroCutScene = Object("ZeroCutScene", true);
        manager->CutSceneAnim = Object("CutSceneAnim", false);
        manager->flyingChar = Object("flyingChar", false);
        animator = manager->flyingChar->AddComponent<kits::Animator>();
        manager->flyCamera = Object("flyCamera", false);
        manager->flyCamera2 = Object("flyCamera2", false);
        manager->flyingParticles = Object("flyingParticles", true);
        manager->flyingMsg = Object("flyingMsg", false);
        manager->BlackPanel = Object("BlackPanel", false);
    }
    static GameObject* Object(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    void Begin() {
        root->SetActive(true);
        Frame();
    }
    bool Black() const { return manager->BlackPanel->activeSelf(); }
    bool Playing() const { return manager->CutSceneGroup->activeSelf(); }

    GameObject* root = nullptr;
    GameObject* game = nullptr;
    game::CutSceneManager* manager = nullptr;
    engine::AudioSource* sound = nullptr;
    kits::Animator* animator = nullptr;
};

TEST_F(OpeningTransition, AStartUnpausesAndSkipsToTheGameBehindTheBlackPanelInRealTime) {
    // A frozen clock, a visible cut-scene and a hidden game are the reverse of what the skip
    // should leave, so the later checks cannot pass on the starting state.
    engine::Time::SetTimeScale(0.0f);
    manager->CutSceneGroup->SetActive(true);
    game->SetActive(false);
    Begin();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(manager->wait1_6s, 1.6f);
    EXPECT_FLOAT_EQ(manager->wait0_5s, 0.5f);
    engine::Time::SetTimeScale(0.0f);  // real time: a pause does not hold the transition
    EXPECT_TRUE(Black());
    // The waits are 0.5 s each: 0.45 s falls just short of the swap, 0.55 s is just past it, and
    // 1.05 s is past the panel's removal.
    Advance(0.45f);
    EXPECT_TRUE(Playing() && !game->activeSelf());
    Advance(0.1f);
    EXPECT_TRUE(Black());
    EXPECT_TRUE(!Playing() && game->activeSelf());
    Advance(0.5f);
    EXPECT_FALSE(Black());
    EXPECT_FALSE(sound->isPlaying()) << "the skip has no sound";
}

TEST_F(OpeningTransition, AGameStartedFromTheMenuPlaysTheCutSceneOnceAndItsStepsLeadToTheGame) {
    engine::PlayerPrefs::SetInt("IsGameStarted", 1);
    Begin();
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(game->activeSelf()) << "the game waits behind the cut-scene";
    EXPECT_FALSE(Black());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsGameStarted"), 0) << "the next start skips it";

    manager->CutSceneSwtich();
    EXPECT_TRUE(manager->CutSceneAnim->activeSelf());
    EXPECT_FALSE(manager->ZeroCutScene->activeSelf());
    manager->FlyPlayer();
    EXPECT_FALSE(manager->CutSceneAnim->activeSelf());
    EXPECT_TRUE(manager->flyingChar->activeSelf() && manager->flyCamera->activeSelf() &&
                manager->flyingMsg->activeSelf());
    manager->LandMethod();
    EXPECT_TRUE(animator->GetBool("land"));
    EXPECT_TRUE(!manager->flyCamera->activeSelf() && manager->flyCamera2->activeSelf());
    EXPECT_FALSE(manager->flyingParticles->activeSelf() || manager->flyingMsg->activeSelf());

    // The landing shot holds 1.6 s, then the black panel comes up with the sound.
    Advance(1.55f);
    EXPECT_FALSE(Black());
    // Counted from the landing, this reaches 1.65 s, just past the 1.6 s hold. The next two steps
    // reach 2.15 s and 2.65 s, past the swap at 2.1 s and the panel's removal at 2.6 s.
    Advance(0.1f);
    EXPECT_TRUE(Black() && sound->isPlaying());
    EXPECT_TRUE(Playing());
    Advance(0.5f);
    EXPECT_TRUE(!Playing() && game->activeSelf());
    Advance(0.5f);
    EXPECT_FALSE(Black());
}

TEST_F(OpeningTransition, TheSkipButtonCutsTheCutSceneShort) {
    engine::PlayerPrefs::SetInt("IsGameStarted", 1);
    Begin();
    Advance(3.0f);
    manager->SkipMethod();
    EXPECT_TRUE(Black());
    // Both half-second waits fit into 1.1 s, so the whole transition is over here.
    Advance(1.1f);
    EXPECT_TRUE(!Playing() && game->activeSelf() && !Black());
}

TEST_F(OpeningTransition, AnyOtherStoredValueSkips) {
    for (int stored : {0, 2, -1}) {
        engine::PlayerPrefs::SetInt("IsGameStarted", stored);
        root->SetActive(false);
        // A fresh manager is needed for each value because the choice is made at start. It borrows
        // the group and panel of the fixture's manager, which this test never wakes.
        GameObject* again = GameObject::Create("Again");
        again->SetActive(false);
        auto* other = again->AddComponent<game::CutSceneManager>();
        other->CutSceneGroup = manager->CutSceneGroup;
        other->BlackPanel = manager->BlackPanel;
        again->SetActive(true);
        Frame();
        EXPECT_TRUE(Black()) << stored;
        // Letting the transition finish also hides the shared panel again, so the next round's
        // check for black depends on its own manager.
        Advance(1.1f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsGameStarted"), stored) << "kept";
    }
}

}  // namespace
