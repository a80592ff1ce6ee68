/*
 * Switches the scene between an opening cut-scene and the game's objects behind a black panel.
 * Awake decides whether the cut-scene plays; if it does not, Start runs the skip transition at
 * once. Otherwise the signals step through the cut-scene's objects until StartGame, LandMethod or
 * SkipMethod starts the transition that hides the cut-scene group and shows GameData.
 */
#include "missions_npc/CutSceneManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

CutSceneManager::CutSceneManager() {
    RegisterMethod("SkipMethod", &CutSceneManager::SkipMethod);
    RegisterMethod("StartGame", &CutSceneManager::StartGame);
    RegisterMethod("CutSceneSwtich", &CutSceneManager::CutSceneSwtich);
    RegisterMethod("FlyPlayer", &CutSceneManager::FlyPlayer);
    RegisterMethod("LandMethod", &CutSceneManager::LandMethod);
}

void CutSceneManager::Awake() {
    // Stored by the mode panel's next button: the game was started from the menu's story or free
    // roam choice, so the opening plays, once; restarts and other ways in skip it. Decided as the
    // scene wakes, so its first frame already shows the cut-scene rather than the game.
    if (engine::PlayerPrefs::GetInt(kGameStartedKey, 0) == 1 && CutSceneGroup) {
        // Cleared as it is used, so the next load of the scene reads 0 and skips the opening.
        engine::PlayerPrefs::SetInt(kGameStartedKey, 0);
        playing_ = true;
        PlayCutScene();
    }
}

void CutSceneManager::Start() {
    engine::Time::SetTimeScale(1.0f);
    wait1_6s = 1.6f;
    wait0_5s = 0.5f;
    // Awake has run by now, so playing_ is settled; a playing cut-scene brings the game in later
    // through its own signals or the skip button.
    if (!playing_)
        StartCoroutine(SkipTransition());
}

void CutSceneManager::PlayCutScene() {
    engine::Debug::Log("Opening cut-scene");
    for (auto& go : GameData)
        engine::SetActiveIfAny(go, false);
    engine::SetActiveIfAny(CutSceneGroup, true);
}

void CutSceneManager::SkipMethod() {
    StartCoroutine(SkipTransition());
}

void CutSceneManager::StartGame() {
    StartCoroutine(StartTransition());
}

engine::Routine CutSceneManager::StartTransition() {
    co_await engine::WaitForSecondsRealtime(wait1_6s);
    if (auto* audio = GetComponent<engine::AudioSource>())
        audio->Play();
    // With the waits from Start, the panel goes up 1.6 s after the signal, the objects swap at 2.1
    // s and the panel goes down at 2.6 s.
    co_await SkipTransition();
}

engine::Routine CutSceneManager::SkipTransition() {
    engine::SetActiveIfAny(BlackPanel, true);
    // Gives the panel half a second on screen before the objects change behind it.
    co_await engine::WaitForSecondsRealtime(wait0_5s);
    engine::SetActiveIfAny(CutSceneGroup, false);
    for (auto& go : GameData)
        engine::SetActiveIfAny(go, true);
    co_await engine::WaitForSecondsRealtime(wait0_5s);
    engine::SetActiveIfAny(BlackPanel, false);
}

void CutSceneManager::CutSceneSwtich() {
    engine::SetActiveIfAny(CutSceneAnim, true);
    engine::SetActiveIfAny(ZeroCutScene, false);
}

void CutSceneManager::FlyPlayer() {
    engine::SetActiveIfAny(CutSceneAnim, false);
    engine::SetActiveIfAny(flyingChar, true);
    engine::SetActiveIfAny(flyCamera, true);
    engine::SetActiveIfAny(flyingMsg, true);
}

void CutSceneManager::LandMethod() {
    if (flyingChar) {
        if (auto* animator = flyingChar->GetComponent<kits::Animator>())
            animator->SetBool("land", true);
    }
    engine::SetActiveIfAny(flyCamera, false);
    engine::SetActiveIfAny(flyCamera2, true);
    engine::SetActiveIfAny(flyingParticles, false);
    engine::SetActiveIfAny(flyingMsg, false);
    // The landing leads into the delayed transition, so it stays in view for the first 1.6 s.
    StartGame();
}

}  // namespace game
