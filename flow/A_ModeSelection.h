#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/UI.h"

namespace game {

class A_MMainMenu;

/// The mode panel: story or free roam (the training school), then on to the open world.
class A_ModeSelection : public engine::MonoBehaviour {
public:
    A_ModeSelection();

    /// Index 0 marks story, index 2 free roam.
    std::vector<engine::Ref<engine::GameObject>> highlighters;
    engine::Ref<engine::RectTransform> tutorialButton;
    engine::Ref<engine::RectTransform> OpenWorldButton;
    engine::Ref<engine::RectTransform> careerButton;
    engine::Ref<engine::RectTransform> carhiglighter;
    engine::Ref<engine::GameObject> bigCharacterSelection;
    engine::Ref<A_MMainMenu> mainMenu;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::GameObject> Loading;
    engine::Vector3 tB;
    engine::Vector3 cB;
    std::vector<engine::Vector3> hl;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadGamePlay();
    void LoadOpenWorld();
    void TurnOnHighlighter(int n);
    void NextScene();
    void LoadTutorial();
    void GoBackToBigCharacter();
    void LetsGoBack();
};

}  // namespace game
