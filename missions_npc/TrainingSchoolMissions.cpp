/*
 * Steps the player through the training courses, with LevelNumber_TS as the shared course number.
 * Start records where vehicles stand, prepares the current course and launches Offer, which shows
 * and hides the call button in a loop. ChangeNextMission prepares a course and sets
 * IsAnyLevelActive, which holds offers back until LevelsCompleteCounter clears it and advances the
 * number. The vehicle methods in between only bring up checkpoints.
 */
#include "missions_npc/TrainingSchoolMissions.h"

#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "missions_npc/CheckpointControllerSkate.h"
#include "missions_npc/DealerMission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"
#include "services/AdsManager.h"

namespace game {

namespace {

using engine::GameObject;

// Indexed by course number, so the order must match the cases in ChangeNextMission and the array
// in RememberStands.
constexpr const char* kCourseNames[] = {"Jetpack", "Heli", "Skateboard", "Car", "Bike"};

template <class Source>
bool Seated(Source* source) {
    return source && source->m_Character;
}

/// Hides a course object, except the vehicle the player sits in: that one is taken out of it first
/// and stays in the world where it stands (a call answered at the wheel must not hide the car
/// round him).
void HideCourse(GameObject* go) {
    if (!go)
        return;
    // Returns false only when the occupied vehicle is the course object itself, which must then
    // stay shown. An occupied vehicle deeper inside is moved to the top level, keeping its world
    // position, and the course can still be hidden.
    auto takeOut = [go](auto* source) {
        if (!Seated(source))
            return true;
        if (source->gameObject() == go)
            return false;
        source->transform()->SetParent(nullptr, true);
        return true;
    };
    bool hide = true;
    // takeOut stands on the left of && so that it runs for every source, even once hide is false.
    // Swapped round, a later occupied vehicle would stay inside the course.
    for (auto* s : go->GetComponentsInChildren<VKTDriveSource>(true))
        hide = takeOut(s) && hide;
    for (auto* s : go->GetComponentsInChildren<WLNDriveSource>(true))
        hide = takeOut(s) && hide;
    for (auto* s : go->GetComponentsInChildren<TankDriveSource>(true))
        hide = takeOut(s) && hide;
    for (auto* s : go->GetComponentsInChildren<JetPackDriveSource>(true))
        hide = takeOut(s) && hide;
    if (hide)
        go->SetActive(false);
}

/// Puts the object at the top of the hierarchy where it stands, so hiding its former parent later
/// leaves it shown.
void Detach(engine::Transform* t) {
    if (t)
        t->SetParent(nullptr, true);
}

void Point(engine::Transform* target) {
    if (MGameController* gc = MGameController::Instance.Get(); gc && target)
        gc->InitScreenIndicator(target);
}

}  // namespace

TrainingSchoolMissions::TrainingSchoolMissions() {
    RegisterMethod("ChangeNextMission", &TrainingSchoolMissions::ChangeNextMission);
    RegisterMethod("CarCheckpointMethod", &TrainingSchoolMissions::CarCheckpointMethod);
    RegisterMethod("BikeCheckpointMethod", &TrainingSchoolMissions::BikeCheckpointMethod);
    RegisterMethod("SkateCheckpointMethod", &TrainingSchoolMissions::SkateCheckpointMethod);
    RegisterMethod("VehicleDeadMethod", &TrainingSchoolMissions::VehicleDeadMethod);
    RegisterMethod("OffDescription", &TrainingSchoolMissions::OffDescription);
    RegisterMethod("OnPressSkipTutorial", &TrainingSchoolMissions::OnPressSkipTutorial);
}

std::string TrainingSchoolMissions::CourseName(int course) {
    // Guards the array index; callers take the empty name as a sign to send no event.
    if (course < 0 || course > kLastCourse)
        return {};
    return kCourseNames[course];
}

void TrainingSchoolMissions::Event(const std::string& name) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(name);
}

void TrainingSchoolMissions::Start() {
    // Unless the school was chosen in the main menu, nothing is set up: no stands, no course, no
    // offers.
    if (!A_MMainMenu::IsLevelFromMainmenu_TS)
        return;
    for (auto& button : SkipTutorialBts)
        engine::SetActiveIfAny(button, true);
    // Comes before ChangeNextMission, whose MendDestroyed reads these stands.
    RememberStands();
    ChangeNextMission();
    waitTime1 = 20.0f;
    waitTime2 = 10.0f;
    // With every course already done, the routine is not started at all.
    if (A_MMainMenu::LevelNumber_TS <= kLastCourse) {
        offering_ = true;
        offer_ = StartCoroutine(Offer());
    }
}

engine::Routine TrainingSchoolMissions::Offer() {
    for (;;) {
        // With the waits set in Start, the button is hidden for 20 real seconds, then may show for
        // 10, so a cycle lasts 30.
        co_await engine::WaitForSecondsRealtime(waitTime1);
        // Nothing is offered once the last course is done, even in the cycle that saw it end.
        // No call while a dealer's mission runs: one mission at a time.
        if (!IsAnyLevelActive && !DealerMission::AnyRunning() && A_MMainMenu::LevelNumber_TS <= kLastCourse)
            ShowCallButton(true);
        co_await engine::WaitForSecondsRealtime(waitTime2);
        ShowCallButton(false);
        // Checked at the end of a cycle, after the button is hidden, so the routine never ends
        // with it left on screen.
        if (A_MMainMenu::LevelNumber_TS > kLastCourse) {
            offering_ = false;
            co_return;
        }
    }
}

void TrainingSchoolMissions::ShowCallButton(bool shown) {
    if (CallButton && CallButton->activeSelf() != shown)
        CallButton->SetActive(shown);
}

void TrainingSchoolMissions::RememberStands() {
    stands_.clear();
    // The position in this array is the course number. Slot 2, the skateboard, is left empty, so
    // no stand is kept for that course.
    const engine::Ref<GameObject> courses[] = {Jetpack, Heli, {}, Car, Bike};
    for (int course = 0; course <= kLastCourse; ++course) {
        GameObject* root = courses[course].Get();
        if (!root)
            continue;
        // Inactive children are included, since later courses may still be hidden when the school
        // starts. Each object with a Health counts as a vehicle to remember.
        for (auto* health : root->GetComponentsInChildren<kits::Health>(true)) {
            engine::Transform* t = health->transform();
            stands_.push_back({course, health->gameObject(), t->position(), t->rotation()});
        }
    }
}

void TrainingSchoolMissions::MendDestroyed(int course) {
    for (const Stand& stand : stands_) {
        GameObject* vehicle = stand.vehicle.Get();
        auto* health = vehicle ? vehicle->GetComponent<kits::Health>() : nullptr;
        // Only a dead vehicle of the asked course is touched; one that is alive stays where the
        // player left it.
        if (stand.course != course || !health || health->IsAlive())
            continue;
        health->ResetMe();
        if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
            // The velocity is cleared so the mended vehicle does not carry on with its old motion.
            // Body and transform are both set, so physics and scene agree on the place.
            body->SetVelocity(engine::Vector3::zero());
            body->SetPosition(stand.at);
            body->SetRotation(stand.facing);
        }
        vehicle->transform()->SetPositionAndRotation(stand.at, stand.facing);
    }
}

void TrainingSchoolMissions::ChangeNextMission() {
    // A call answered as a dealer's mission began waits for the next one.
    if (DealerMission::AnyRunning()) {
        // IsAnyLevelActive is left as it was, so Offer can show the button again once the dealer's
        // mission is over.
        ShowCallButton(false);
        return;
    }
    IsAnyLevelActive = true;
    const int course = A_MMainMenu::LevelNumber_TS;
    // Done before the course is shown, so its vehicle appears whole and at its stand.
    MendDestroyed(course);
    // From course 2 on, the objects of the course before are hidden first. HideCourse is used for
    // that instead of a plain SetActive because the player may still sit in one of them.
    switch (course) {
        case 0:
            engine::SetActiveIfAny(Heli_JetPack_Objects, true);
            engine::SetActiveIfAny(Jetpack, true);
            Point(Jetpack ? Jetpack->transform() : nullptr);
            // Taken out of its parent so that hiding Heli_JetPack_Objects for course 2 does not
            // hide it too.
            Detach(Jetpack ? Jetpack->transform() : nullptr);
            break;
        case 1:
            engine::SetActiveIfAny(Heli_JetPack_Objects, true);
            engine::SetActiveIfAny(Heli, true);
            Point(Heli ? Heli->transform() : nullptr);
            Detach(Heli ? Heli->transform() : nullptr);
            break;
        case 2:
            HideCourse(Heli_JetPack_Objects);
            HideCourse(HeliCheckpoints);
            HideCourse(CpObject);
            engine::SetActiveIfAny(Skate, true);
            Point(SkateIcon);
            break;
        case 3:
            HideCourse(Skate);
            engine::SetActiveIfAny(Car, true);
            Point(CarIcon);
            Detach(CarIcon);
            break;
        case 4:
            HideCourse(Car);
            engine::SetActiveIfAny(Bike, true);
            Point(BikeIcon);
            Detach(BikeIcon);
            break;
        default:
            break;
    }
    if (const std::string name = CourseName(course); !name.empty())
        Event("Tutorial_" + name + "_Started");
    ShowCallButton(false);
    if (DescriptionText && !Descriptions.empty()) {
        // The list is known not to be empty here, so the subtraction cannot wrap. With six
        // descriptions last is 5: course 3 shows entry 3, while course 5 or a negative number
        // shows entry 5.
        const std::size_t last = Descriptions.size() - 1;
        const std::size_t entry =
            course >= 0 && static_cast<std::size_t>(course) < last ? static_cast<std::size_t>(course) : last;
        DescriptionText->SetText(Descriptions[entry]);
    }
    engine::SetActiveIfAny(DescriptionPanel, true);
}

void TrainingSchoolMissions::LevelsCompleteCounter() {
    // Cleared first, which lets Offer show the call button for the next course.
    IsAnyLevelActive = false;
    const int course = A_MMainMenu::LevelNumber_TS;
    if (const std::string name = CourseName(course); !name.empty())
        Event("Tutorial_" + name + "_Completed");
    const int stored = engine::PlayerPrefs::GetInt(kProgressKey, 0);
    // Stored progress only grows. With 2 stored, finishing course 2 stores 3 and moves on to 3.
    // Replaying course 1 with 4 stored leaves the 4 alone and just moves the number to 2.
    if (course >= stored) {
        engine::PlayerPrefs::SetInt(kProgressKey, course + 1);
        A_MMainMenu::LevelNumber_TS = engine::PlayerPrefs::GetInt(kProgressKey, 0);
    } else if (course <= kLastCourse) {
        A_MMainMenu::LevelNumber_TS = course + 1;
    }
}

void TrainingSchoolMissions::CarCheckpointMethod() {
    // The checkpoints are shown before the shared controller is told to start.
    engine::SetActiveIfAny(CarCheckpoint, true);
    if (CheckpointControllerSkate::Instance)
        CheckpointControllerSkate::Instance->StartCheckpoint();
}

void TrainingSchoolMissions::BikeCheckpointMethod() {
    engine::SetActiveIfAny(BikeCheckpoint, true);
    if (CheckpointControllerSkate::Instance)
        CheckpointControllerSkate::Instance->StartCheckpoint();
}

void TrainingSchoolMissions::SkateCheckpointMethod() {
    // Unlike the car and bike methods, this one only shows the object and does not call
    // StartCheckpoint.
    engine::SetActiveIfAny(SkateCheckpoint, true);
}

void TrainingSchoolMissions::OffDescription() {
    engine::SetActiveIfAny(DescriptionPanel, false);
}

void TrainingSchoolMissions::OnPressSkipTutorial() {
    // The ad is requested before the scene load, and skipping goes ahead without it when there is
    // no ads manager. Stored progress is not changed here.
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
    Event("Tutorial_Skipped");
    engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
