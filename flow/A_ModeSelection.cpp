/*
 * Turns the player's mode choice into the two static flags of A_MMainMenu, then loads the open
 * world. Picking a mode sets the flags, lights a highlighter and reveals the next button, which
 * OnEnable had hidden; NextScene then acts on the flags. LoadTutorial does both steps at once for
 * free roam.
 */
#include "flow/A_ModeSelection.h"

#include "flow/A_MMainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "services/AdsManager.h"

namespace game {

A_ModeSelection::A_ModeSelection() {
    RegisterMethod("LoadGamePlay", &A_ModeSelection::LoadGamePlay);
    RegisterMethod("LoadOpenWorld", &A_ModeSelection::LoadOpenWorld);
    RegisterMethod("NextScene", &A_ModeSelection::NextScene);
    RegisterMethod("LoadTutorial", &A_ModeSelection::LoadTutorial);
    RegisterMethod("GoBackToBigCharacter", &A_ModeSelection::GoBackToBigCharacter);
    RegisterMethod("LetsGoBack", &A_ModeSelection::LetsGoBack);
}

// Takes the buttons' world positions once. OnDisable puts them back there, so movement while the
// panel is shown does not carry over to its next showing.
void A_ModeSelection::Awake() {
    if (tutorialButton)
        tB = tutorialButton->transform()->position();
    if (careerButton)
        cB = careerButton->transform()->position();
}

void A_ModeSelection::OnEnable() {
    engine::SetActiveIfAny(NextBtn, false);
    for (auto& h : highlighters)
        engine::SetActiveIfAny(h, false);
}

void A_ModeSelection::OnDisable() {
    if (tutorialButton)
        tutorialButton->transform()->SetPosition(tB);
    if (careerButton)
        careerButton->transform()->SetPosition(cB);
}

void A_ModeSelection::LoadGamePlay() {
    // Both flags are written on each pick, so changing from free roam to story leaves just one of
    // them true.
    A_MMainMenu::IsLevelFromMainmenu = true;
    A_MMainMenu::IsLevelFromMainmenu_TS = false;
    engine::SetActiveIfAny(NextBtn, true);
    TurnOnHighlighter(0);
}

void A_ModeSelection::LoadOpenWorld() {
    A_MMainMenu::IsLevelFromMainmenu = false;
    A_MMainMenu::IsLevelFromMainmenu_TS = true;
    engine::SetActiveIfAny(NextBtn, true);
    TurnOnHighlighter(2);
}

void A_ModeSelection::TurnOnHighlighter(int n) {
    for (auto& h : highlighters)
        engine::SetActiveIfAny(h, false);
    // An index outside the list leaves every highlighter off; with two entries, for example, index
    // 2 lights none.
    if (n >= 0 && n < static_cast<int>(highlighters.size()))
        engine::SetActiveIfAny(highlighters[static_cast<std::size_t>(n)], true);
}

void A_ModeSelection::NextScene() {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(A_MMainMenu::IsLevelFromMainmenu ? "Story_Mode_Selected"
                                                                            : "Free_Roam_Mode_Selected");
    engine::SetActiveIfAny(Loading, true);
    // Story goes through the menu, whose TurnOnVideo loads the scene itself, hence the return.
    // Without a menu reference, the load below serves story too.
    if (A_MMainMenu::IsLevelFromMainmenu && mainMenu) {
        mainMenu->TurnOnVideo();
        return;
    }
    engine::SceneManager::LoadScene(A_MMainMenu::kOpenWorldScene);
}

void A_ModeSelection::LoadTutorial() {
    A_MMainMenu::IsLevelFromMainmenu = false;
    A_MMainMenu::IsLevelFromMainmenu_TS = true;
    engine::SetActiveIfAny(Loading, true);
    engine::SceneManager::LoadScene(A_MMainMenu::kOpenWorldScene);
}

void A_ModeSelection::GoBackToBigCharacter() {
    if (mainMenu)
        mainMenu->BackButtonAudio();
    LetsGoBack();
}

void A_ModeSelection::LetsGoBack() {
    gameObject()->SetActive(false);
    engine::SetActiveIfAny(bigCharacterSelection, true);
}

}  // namespace game
