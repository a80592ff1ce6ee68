#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

/// The open world's opening: the black-panel transition from the opening cut-scene to the game,
/// and the cut-scene's own steps, called by its timeline's signals. A start from the main menu's
/// mode panel (which stores "IsGameStarted" = 1) plays the cut-scene once; every other start
/// goes straight to the game through the skip transition. All waits are real time.
class CutSceneManager : public engine::MonoBehaviour {
public:
    /// The game's objects, shown when the transition ends.
    std::vector<engine::Ref<engine::GameObject>> GameData;
    /// Everything of the opening cut-scene, hidden when the transition ends.
    engine::Ref<engine::GameObject> CutSceneGroup;
    engine::Ref<engine::GameObject> CutSceneAnim;
    engine::Ref<engine::GameObject> ZeroCutScene;
    /// The flying character, with an animator that has the bool "land".
    engine::Ref<engine::GameObject> flyingChar;
    engine::Ref<engine::GameObject> flyCamera;
    engine::Ref<engine::GameObject> flyCamera2;
    engine::Ref<engine::GameObject> flyingParticles;
    engine::Ref<engine::GameObject> flyingMsg;
    engine::Ref<engine::GameObject> BlackPanel;
    /// Bound to SkipMethod in the scene; not touched here.
    engine::Ref<engine::GameObject> SkipBtn;
    /// Real-time waits, set when it starts.
    float wait1_6s = 0.0f;
    float wait0_5s = 0.0f;

    static constexpr const char* kGameStartedKey = "IsGameStarted";

    CutSceneManager();

    void Awake() override;
    void Start() override;

    /// The skip button.
    void SkipMethod();
    /// Cut-scene signals.
    void StartGame();
    void CutSceneSwtich();
    void FlyPlayer();
    void LandMethod();

private:
    /// Black panel up, cut-scene away, the game's objects shown, black panel down.
    engine::Routine SkipTransition();
    /// The same after 1.6 s, with the component's own sound.
    engine::Routine StartTransition();
    void PlayCutScene();

    bool playing_ = false;
};

}  // namespace game
