#include "missions_npc/CutSceneManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/Animator.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

void SetActive(engine::GameObject* go, bool active) {
    if (go)
        go->SetActive(active);
}

}  // namespace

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
        engine::PlayerPrefs::SetInt(kGameStartedKey, 0);
        playing_ = true;
        PlayCutScene();
    }
}

void CutSceneManager::Start() {
    engine::Time::SetTimeScale(1.0f);
    wait1_6s = 1.6f;
    wait0_5s = 0.5f;
    if (!playing_)
        StartCoroutine(SkipTransition());
}

void CutSceneManager::PlayCutScene() {
    engine::Debug::Log("Opening cut-scene");
    for (auto& go : GameData)
        SetActive(go, false);
    SetActive(CutSceneGroup, true);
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
    co_await SkipTransition();
}

engine::Routine CutSceneManager::SkipTransition() {
    SetActive(BlackPanel, true);
    co_await engine::WaitForSecondsRealtime(wait0_5s);
    SetActive(CutSceneGroup, false);
    for (auto& go : GameData)
        SetActive(go, true);
    co_await engine::WaitForSecondsRealtime(wait0_5s);
    SetActive(BlackPanel, false);
}

void CutSceneManager::CutSceneSwtich() {
    SetActive(CutSceneAnim, true);
    SetActive(ZeroCutScene, false);
}

void CutSceneManager::FlyPlayer() {
    SetActive(CutSceneAnim, false);
    SetActive(flyingChar, true);
    SetActive(flyCamera, true);
    SetActive(flyingMsg, true);
}

void CutSceneManager::LandMethod() {
    if (flyingChar) {
        if (auto* animator = flyingChar->GetComponent<kits::Animator>())
            animator->SetBool("land", true);
    }
    SetActive(flyCamera, false);
    SetActive(flyCamera2, true);
    SetActive(flyingParticles, false);
    SetActive(flyingMsg, false);
    StartGame();
}

}  // namespace game
