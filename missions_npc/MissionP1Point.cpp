/*
 * Runs the first part of a story level as a chain of steps: Start briefs, EndBriefing follows
 * three seconds later and aims the indicator here, the player's touch begins the hand-over, and
 * OpenFile then shows the file panel. StartLevel runs the level's own handler and puts part 1
 * away. The delayed steps are invoked by the names registered in the constructor, so the strings
 * must match.
 */
#include "missions_npc/MissionP1Point.h"

#include "flow/MGameController.h"
#include "missions_npc/LevelsManager.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"

namespace game {

namespace {
constexpr float kBriefingSeconds = 3.0f;
}

MissionP1Point::MissionP1Point() {
    RegisterMethod("StartLevel", &MissionP1Point::StartLevel);
    RegisterMethod("EndBriefing", &MissionP1Point::EndBriefing);
    RegisterMethod("OpenFile", &MissionP1Point::OpenFile);
}

// The level number is read from the preference at each call, so an event carries whatever is
// stored at that moment: 2 gives "Level_2_Part1_Started".
std::string MissionP1Point::Event(const char* what) {
    return "Level_" + std::to_string(engine::PlayerPrefs::GetInt("TorvelLevels", 0)) + what;
}

void MissionP1Point::Start() {
    Brief();
}

void MissionP1Point::Brief() {
    if (ObjectiveText)
        ObjectiveText->SetText(ObjectiveStatement);
    if (DescriptionText)
        DescriptionText->SetText(DescriptionStatement);
    if (FileObjUI)
        FileObjUI->SetActive(false);
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(Event("_Part1_Started"));
    Invoke("EndBriefing", kBriefingSeconds);
}

void MissionP1Point::EndBriefing() {
    if (InitialBriefing)
        InitialBriefing->SetActive(false);
    if (P1Camera)
        P1Camera->gameObject()->SetActive(false);
    if (MGameController::Instance) {
        MGameController::Instance->DestroyIndicators();
        MGameController::Instance->InitScreenIndicator(transform());
    }
}

void MissionP1Point::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    if (Agent) {
        Agent->speed = 2.0f;
        Agent->SetBool("Give", true);
    }
    if (InGameCanvas)
        InGameCanvas->SetActive(false);
    if (FileObj)
        FileObj->SetActive(true);
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(Event("_Part1_Completed"));
    // Without an agent the panel still opens, after 1 s.
    const int clips = Agent ? Agent->GetCurrentAnimatorClipInfoCount(0) : 1;
    Invoke("OpenFile", static_cast<float>(clips));
}

void MissionP1Point::OpenFile() {
    if (FileObj)
        FileObj->SetActive(false);
    if (FileObjUI)
        FileObjUI->SetActive(true);
}

void MissionP1Point::StartLevel() {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(Event("_Part2_Started"));
    // Clear first: a level that points an indicator as it starts (the last one does) keeps it.
    if (MGameController::Instance)
        MGameController::Instance->DestroyIndicators();
    StartLevelMethod.Invoke();
    if (Part1)
        Part1->SetActive(false);
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
}

void MissionP1Point::Reinitialise() {
    // An EndBriefing or OpenFile still pending from the last run would otherwise fire into the new
    // one, cutting the briefing short or opening the file too early.
    CancelInvoke();
    if (Part1)
        Part1->SetActive(true);
    if (InGameCanvas)
        InGameCanvas->SetActive(true);
    if (InitialBriefing)
        InitialBriefing->SetActive(true);
    if (Agent)
        Agent->SetBool("Give", false);
    // If Start has not run yet it will do the briefing itself; doing it here as well would log the
    // event and schedule EndBriefing twice.
    if (started())
        Brief();
}

}  // namespace game
