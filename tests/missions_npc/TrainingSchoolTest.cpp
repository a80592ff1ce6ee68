/*
 * Tests a training school that leads through numbered courses, and the checkpoint sets that
 * complete them. A static course number and a stored progress value link the two: passing the last
 * checkpoint completes the course and moves the number on, a call button then offers the next
 * course, and ChangeNextMission shows its objects. One fixture builds the school with its whole
 * layout, the other builds bare checkpoint sets and moves a probe through them. The course number
 * outlives a scene, so tests that depend on it set it themselves.
 */
#include <string>
#include <utility>
#include <vector>

#include "flow/A_MMainMenu.h"
#include "missions_npc/CheckpointController.h"
#include "missions_npc/CheckpointControllerSkate.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using engine::Vector3;
using game::A_MMainMenu;
using game::CheckpointController;
using game::CheckpointControllerSkate;
using game::TrainingSchoolMissions;

using Windows = std::vector<std::pair<int, int>>;

// The object is switched off itself and not merely through its parent, so showing the parent is
// not enough to show it.
GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetActive(false);
    return go;
}

// A school with its course objects as the scene lays them out (the flyers inside the flying area,
// each icon inside its course), on a monetization layer whose analytics are recorded.
class TrainingSchool : public adstest::AdsTest {
protected:
    TrainingSchool() {
        // Loading this scene between cases clears away the last case's objects, so a search by
        // name cannot find a leftover.
        engine::SceneManager::RegisterScene("Empty", [] {});
    }

    void Build(int course, bool training = true, bool heliHealth = false) {
        A_MMainMenu::IsLevelFromMainmenu_TS = training;
        A_MMainMenu::LevelNumber_TS = course;
        auto* go = GameObject::Create("TrainingSchool");
        // Kept inactive while the references are filled in, so the school wakes only at
        // SetActive(true) below, with every field in place. The course number and the training
        // flag are set even earlier for the same reason.
        go->SetActive(false);
        school = go->AddComponent<TrainingSchoolMissions>();
        school->Heli_JetPack_Objects = Hidden("Heli_JetPack_Objects");
        school->Jetpack = Hidden("Jetpack", school->Heli_JetPack_Objects);
        school->Heli = Hidden("Heli", school->Heli_JetPack_Objects);
        // A place away from the origin lets the repair test tell a return to the start from a
        // reset to zero.
        school->Heli->transform()->SetPosition({34.0f, 0.0f, 6.0f});
        if (heliHealth)
            school->Heli->AddComponent<kits::Health>();
        // Unlike the flyers this is created active, so it shows as soon as its hidden parent does.
        school->HeliCheckpoints =
            GameObject::Create("HeliCheckpoints", school->Heli_JetPack_Objects->transform());
        school->CpObject = GameObject::Create("CpObject", school->Heli_JetPack_Objects->transform());
        school->Skate = Hidden("Skate");
        school->SkateIcon = GameObject::Create("SkateIcon", school->Skate->transform())->transform();
        school->Car = Hidden("Car");
        school->CarIcon = GameObject::Create("CarIcon", school->Car->transform())->transform();
        school->Bike = Hidden("Bike");
        school->BikeIcon = GameObject::Create("BikeIcon", school->Bike->transform())->transform();
        school->CallButton = Hidden("CallButton");
        school->DescriptionPanel = Hidden("DescriptionPanel");
        school->SkipTutorialBts = {Hidden("SkipA"), Hidden("SkipB")};
        go->SetActive(true);
        Frame();  // Start
        // The zero point for the seconds that Rings returns, taken after the frame in which the
        // school starts.
        start = Time::realtimeSinceStartup();
    }

    // Parents count as well: an object that is switched on under a hidden parent is not shown.
    static bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Sent(const std::string& event) {
        for (const std::string& name : sdk::ScriptedAnalytics::EventNames()) {
            if (name == event)
                return true;
        }
        return false;
    }

    /// The windows (whole seconds since the school started) in which the call button showed.
    Windows Rings(float seconds) {
        Windows windows;
        // Starting from the present state keeps a button that is already showing from counting as
        // a new window. Its closing is ignored too, as long as this call has opened no window.
        bool was = Shown(school->CallButton);
        const float until = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < until) {
            // With quarter-second steps a change at 80 s is seen by 80.25 s at the latest and
            // still truncates to 80.
            engine::Runtime::Advance(0.25f, 0.25f);
            const bool now = Shown(school->CallButton);
            // The small addition keeps a rounding error such as 79.999 from being cut down to 79.
            const int at = static_cast<int>(Time::realtimeSinceStartup() - start + 0.01f);
            // The -1 stays in place if the button is still showing when the time runs out, so an
            // open window cannot pass for a closed one.
            if (now && !was)
                windows.push_back({at, -1});
            if (!now && was && !windows.empty())
                windows.back().second = at;
            was = now;
        }
        return windows;
    }

    TrainingSchoolMissions* school = nullptr;
    float start = 0;
};

TEST_F(TrainingSchool, EachCourseNumberPreparesItsOwnObjects) {
    struct Case {
        int course;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        const char* event;
        const char* detached;  // the object now at the top of the hierarchy
    };
    // Number 7 belongs to no course: no object is shown and no event sent, yet the school counts
    // as active and the panel and skip buttons appear as for the others.
    const Case cases[] = {
        {0, {"Heli_JetPack_Objects", "Jetpack"}, {"Heli", "Skate"}, "Tutorial_Jetpack_Started", "Jetpack"},
        {1, {"Heli_JetPack_Objects", "Heli"}, {"Jetpack"}, "Tutorial_Heli_Started", "Heli"},
        {2,
         {"Skate"},
         {"Heli_JetPack_Objects", "HeliCheckpoints", "CpObject"},
         "Tutorial_Skateboard_Started",
         ""},
        {3, {"Car"}, {"Skate"}, "Tutorial_Car_Started", "CarIcon"},
        {4, {"Bike"}, {"Car"}, "Tutorial_Bike_Started", "BikeIcon"},
        {7, {}, {"Heli_JetPack_Objects", "Skate", "Car", "Bike"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        sdk::ScriptedAnalytics::Reset();
        Build(c.course);
        // The course before is what a player coming through the school would have had shown.
        if (c.course >= 2 && c.course <= 4) {
            // Build has already prepared this course, but with everything hidden from the outset.
            // Showing the earlier objects by hand and preparing it again proves that the
            // preparation itself hides them.
            for (auto* prior : {school->Heli_JetPack_Objects.Get(), school->Skate.Get(), school->Car.Get()})
                prior->SetActive(true);
            school->HeliCheckpoints->SetActive(true);
            // Drops the event of the first preparation; otherwise two starts would be counted
            // below.
            sdk::ScriptedAnalytics::Reset();
            school->ChangeNextMission();
        }
        for (const std::string& name : c.shown)
            EXPECT_TRUE(GameObject::Find(name) && GameObject::Find(name)->activeInHierarchy())
                << "course " << c.course << " shows " << name;
        for (const std::string& name : c.hidden) {
            // Checks the object's own switch, so one that is hidden only through its parent fails.
            // An object that is not found counts as hidden.
            GameObject* go = GameObject::Find(name);
            EXPECT_TRUE(!go || !go->activeSelf()) << "course " << c.course << " hides " << name;
        }
        EXPECT_TRUE(school->IsAnyLevelActive);
        EXPECT_TRUE(Shown(school->DescriptionPanel)) << c.course;
        EXPECT_TRUE(Shown(school->SkipTutorialBts[0]) && Shown(school->SkipTutorialBts[1]));
        // Counting every start event also catches one sent for a wrong course, which a search for
        // the expected name would miss.
        int started = 0;
        for (const std::string& name : sdk::ScriptedAnalytics::EventNames())
            started += name.find("_Started") != std::string::npos;
        EXPECT_EQ(started, c.event ? 1 : 0) << c.course;
        if (c.event) {
            EXPECT_TRUE(Sent(c.event)) << c.event;
        }
        if (*c.detached) {
            EXPECT_EQ(GameObject::Find(c.detached)->transform()->parent(), nullptr) << c.detached;
        }
        engine::SceneManager::LoadSceneNow("Empty");
    }
    // The skateboard course keeps the flyers that were taken out of the area.
    Build(0);
    A_MMainMenu::LevelNumber_TS = 2;
    school->ChangeNextMission();
    // Course 0 moved the jetpack to the top of the hierarchy, so switching off the area it came
    // from no longer hides it.
    EXPECT_TRUE(school->Jetpack->activeInHierarchy());
    EXPECT_FALSE(school->Heli_JetPack_Objects->activeSelf());
}

TEST_F(TrainingSchool, CompletingStoresTheHighestCourseReachedAndMovesOnWithoutLoweringIt) {
    struct Case {
        int course, stored;
        int storedAfter, courseAfter;
        const char* event;
    };
    // The stored value becomes the larger of itself and course + 1, while the current number
    // becomes course + 1 in any case. Completing course 2 with 5 stored keeps 5 and moves on to 3;
    // course 3 with 1 stored raises it to 4.
    const Case cases[] = {
        {0, 0, 1, 1, "Tutorial_Jetpack_Completed"},
        {2, 5, 5, 3, "Tutorial_Skateboard_Completed"},  // a replay
        {3, 1, 4, 4, "Tutorial_Car_Completed"},         // chosen past the stored progress
        {4, 4, 5, 5, "Tutorial_Bike_Completed"},
        {1, 3, 3, 2, "Tutorial_Heli_Completed"},
    };
    for (const Case& c : cases) {
        sdk::ScriptedAnalytics::Reset();
        // Written before Build, so the progress is in place however early the school reads it.
        PlayerPrefs::SetInt(TrainingSchoolMissions::kProgressKey, c.stored);
        Build(c.course);
        school->LevelsCompleteCounter();
        EXPECT_FALSE(school->IsAnyLevelActive);
        EXPECT_EQ(PlayerPrefs::GetInt(TrainingSchoolMissions::kProgressKey), c.storedAfter) << c.event;
        EXPECT_EQ(A_MMainMenu::LevelNumber_TS, c.courseAfter) << c.event;
        EXPECT_TRUE(Sent(c.event));
        // Completing only moves the number on; the next course's objects must stay hidden until
        // ChangeNextMission. The condition leaves out later courses, because during course 2 the
        // skateboard is rightly out.
        EXPECT_FALSE(school->Skate->activeSelf() && c.course < 2) << "the next course waits for the call";
        engine::SceneManager::LoadSceneNow("Empty");
    }
}

TEST_F(TrainingSchool, TheCallOffersTheNextCourseOnRealTimeOnlyWhileNoneIsActive) {
    // Paused all along: the offers run on real time.
    Time::SetTimeScale(0.0f);
    Build(0);
    EXPECT_TRUE(Rings(65.0f).empty()) << "no call while the jetpack course is prepared";
    school->LevelsCompleteCounter();  // at 65 s, in the third cycle's first wait (60-80 s)
    // A cycle lasts 30 s: 20 s of waiting, then 10 s of ringing. The first two rings, due at 20
    // and 50 s, were suppressed by the active course. The next ones begin at 80 and 110 s, and the
    // stretch watched here ends at about 125 s, before another is due.
    EXPECT_EQ(Rings(60.0f), (Windows{{80, 90}, {110, 120}}));
    // Completing course 0 has already raised the number to 1, so this prepares the helicopter and
    // not the jetpack again.
    school->ChangeNextMission();
    EXPECT_TRUE(school->Heli->activeInHierarchy()) << "the call prepares the helicopter course";
    EXPECT_FALSE(Shown(school->CallButton));
}

TEST_F(TrainingSchool, AfterTheLastCourseNoCallComesAndTheOfferEnds) {
    PlayerPrefs::SetInt(TrainingSchoolMissions::kProgressKey, 4);
    Build(4);
    // Five seconds are still within the first 20 s wait, so the course is completed before any
    // ring is due.
    Rings(5.0f);
    school->LevelsCompleteCounter();
    EXPECT_EQ(PlayerPrefs::GetInt(TrainingSchoolMissions::kProgressKey), 5);
    // Four full cycles fit into 120 s, so a ring would have been seen. The check of offering()
    // adds that the loop has ended and is not merely silent.
    EXPECT_TRUE(Rings(120.0f).empty());
    EXPECT_FALSE(school->offering());

    // Outside training mode nothing is prepared or offered.
    engine::SceneManager::LoadSceneNow("Empty");
    Build(0, false);
    EXPECT_FALSE(school->IsAnyLevelActive);
    EXPECT_FALSE(Shown(school->SkipTutorialBts[0]));
    // Long enough for the rings that training mode could bring at 20 and 50 s.
    EXPECT_TRUE(Rings(60.0f).empty());
}

TEST_F(TrainingSchool, SkippingLeavesForTheMainMenuAfterAnInterstitial) {
    // An empty scene is enough as a target; only the name of the active scene is checked.
    engine::SceneManager::RegisterScene("MainMenu", [] {});
    StartNetworks();
    // An ad has to be ready before the skip, or there would be no interstitial to count.
    admob->interstitialReady = true;
    Build(1);
    school->OnPressSkipTutorial();
    // Gives the requested change of scene a frame to take place before the active scene is read.
    Frame();
    EXPECT_TRUE(Sent("Tutorial_Skipped"));
    // Either network may show the ad, so the sum is checked: 0 would mean no ad, 2 one from each.
    EXPECT_EQ(admob->interstitialShows + max->interstitialShows, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(TrainingSchool, ACourseVehicleDestroyedIsMendedWhereItStoodWhenTheCourseIsPreparedAgain) {
    // The last argument gives the helicopter a Health component, which this test needs in order to
    // destroy it and see it mended.
    Build(1, true, true);
    auto* health = school->Heli->GetComponent<kits::Health>();
    school->Heli->transform()->SetPosition({-14.0f, 5.0f, 30.0f});  // it crashed into the tower
    health->Die(school->Heli->transform()->position(), Vector3::zero(), nullptr);
    school->VehicleDeadMethod();
    school->ChangeNextMission();  // what the revive does
    EXPECT_TRUE(health->IsAlive());
    // This is the place Build gave the helicopter, not the one where it was destroyed.
    EXPECT_EQ(school->Heli->transform()->position(), (Vector3{34.0f, 0.0f, 6.0f}));
    EXPECT_TRUE(school->IsVehicleDead) << "set once, never cleared";

    // A vehicle still whole is left where the player put it.
    school->Heli->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    // IsVehicleDead is still true at this point, yet the helicopter must stay where it is. The
    // flag alone therefore cannot decide the repair; whether the vehicle is alive matters.
    school->ChangeNextMission();
    EXPECT_EQ(school->Heli->transform()->position(), (Vector3{10.0f, 0.0f, 10.0f}));
}

// --- the checkpoints ----------------------------------------------------------------------------

// A checkpoint set as the scene builds it (kinematic body, the checkpoint a hidden child trigger)
// and a probe: a small body with a collider of a tag, moved into checkpoints as a vehicle would.
class Checkpoints : public GameTest {
protected:
    Checkpoints() {
        engine::SceneManager::RegisterScene("Empty", [] {});
    }

    // Controller is the component to attach: the base type for the flying rings, the skate type
    // for the ground sets. The scene owns the returned object, so the pointer must not be used
    // after another scene is loaded.
    template <class Controller>
    Controller* Set(int positions, bool active = true) {
        GameObject* set = GameObject::Create("Checkpoints");
        set->SetActive(false);
        set->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        GameObject* checkpoint = Hidden("Checkpoint", set);
        auto* box = checkpoint->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4.0f, 4.0f, 2.0f});
        auto* c = set->AddComponent<Controller>();
        c->CheckpointPrefab = checkpoint;
        // Three positions lie at x = 20, 40 and 60. The checkpoint box is only 4 wide, so a probe
        // at one position cannot touch the next.
        for (int i = 0; i < positions; ++i) {
            GameObject* p = GameObject::Create("Position (" + std::to_string(i + 1) + ")");
            p->transform()->SetPosition({20.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            c->CheckpointPositions.emplace_back(p->transform());
        }
        set->SetActive(active);
        return c;
    }
    GameObject* Probe(const std::string& tag, bool trigger = false) {
        GameObject* go = GameObject::Create("Probe " + tag);
        go->SetTag(tag);
        // The probe waits high above the checkpoints, so creating it sets off nothing.
        go->transform()->SetPosition({0.0f, 50.0f, 0.0f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(trigger);
        return go;
    }
    /// Moves the probe to the checkpoint's place, lets physics see it, and takes it away again.
    static void Pass(GameObject* probe, const CheckpointController& c) {
        // The checkpoint's place is read anew on every call, so repeated passes follow it from one
        // position to the next. One unit up is still inside the box, which is 4 high.
        probe->transform()->SetPosition(c.CheckpointPrefab->transform()->position() +
                                        Vector3{0.0f, 1.0f, 0.0f});
        Advance(0.1f);
        // Leaving matters as much as entering: without a step spent outside, the next pass could
        // be a continued contact and not a new one.
        probe->transform()->SetPosition({0.0f, 50.0f, 0.0f});
        Advance(0.1f);
    }
    // Marks the course active by hand and assigns none of the course objects, so these tests see
    // the completion without the full layout.
    TrainingSchoolMissions* School(int course) {
        A_MMainMenu::LevelNumber_TS = course;
        auto* s = GameObject::Create("TrainingSchool")->AddComponent<TrainingSchoolMissions>();
        s->IsAnyLevelActive = true;
        return s;
    }
};

TEST_F(Checkpoints, EachCourseIsPassedOnlyByItsOwnTag) {
    struct Case {
        bool flying;
        const char* tag;
        bool trigger;
        bool passes;
    };
    // The flyer's probe is itself a trigger while the player's is solid, so the rings must notice
    // a trigger entering a trigger. Each kind of set is also tried with the other's tag.
    const Case cases[] = {
        {true, "Fly", true, true},      {true, "Player", false, false}, {true, "Untagged", false, false},
        {false, "Player", false, true}, {false, "Fly", true, false},
    };
    for (const Case& c : cases) {
        // The cast gives both branches of the conditional one type, so the rest of the loop can
        // treat the two kinds alike.
        CheckpointController* cp =
            c.flying ? Set<CheckpointController>(3)
                     : static_cast<CheckpointController*>(Set<CheckpointControllerSkate>(3));
        cp->StartCheckpoint();
        ASSERT_TRUE(cp->CheckpointPrefab->activeInHierarchy());
        EXPECT_EQ(cp->length, 3);
        GameObject* probe = Probe(c.tag, c.trigger);
        Pass(probe, *cp);
        // Counter is the index of the position now to be passed: after one pass it is 1 and the
        // checkpoint stands at x = 40. A wrong tag leaves it at 0.
        EXPECT_EQ(cp->Counter, c.passes ? 1 : 0) << (c.flying ? "flying " : "ground ") << c.tag;
        if (c.passes) {
            EXPECT_EQ(cp->CheckpointPrefab->transform()->position(), cp->CheckpointPositions[1]->position())
                << "moved on to the second";
        }
        engine::SceneManager::LoadSceneNow("Empty");
    }
}

TEST_F(Checkpoints, TheLastCheckpointCompletesTheCourseOnceAndTheGroundSetGoes) {
    TrainingSchoolMissions* school = School(3);
    PlayerPrefs::SetInt(TrainingSchoolMissions::kProgressKey, 3);
    auto* cp = Set<CheckpointControllerSkate>(2);
    cp->StartCheckpoint();
    GameObject* car = Probe("Player");
    // Two colliders of one car in the same step count once.
    auto* second = car->AddComponent<engine::BoxCollider>();
    second->SetSize({1.0f, 1.0f, 1.0f});
    Pass(car, *cp);
    // Had both colliders counted, Counter would be 2 and this set of two positions would already
    // be complete.
    EXPECT_EQ(cp->Counter, 1);
    EXPECT_TRUE(log.ContainsFragment(CheckpointController::kTriggeredLog));
    Pass(car, *cp);
    EXPECT_TRUE(log.ContainsFragment(CheckpointController::kCompletedLog));
    // The course was 3 and 3 was stored, so completing it raises both the progress and the current
    // number to 4.
    EXPECT_EQ(PlayerPrefs::GetInt(TrainingSchoolMissions::kProgressKey), 4);
    EXPECT_EQ(A_MMainMenu::LevelNumber_TS, 4);
    EXPECT_FALSE(school->IsAnyLevelActive);
    EXPECT_FALSE(cp->gameObject()->activeSelf());

    // Getting into the car again shows the set afresh: nothing is left to pass, nothing completes twice.
    cp->gameObject()->SetActive(true);
    cp->StartCheckpoint();
    // A checkpoint shown here could be passed again and complete course 4, which the player has
    // not driven.
    EXPECT_FALSE(cp->CheckpointPrefab->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt(TrainingSchoolMissions::kProgressKey), 4);
}

TEST_F(Checkpoints, GettingBackIntoTheVehicleMidCourseKeepsTheCheckpoint) {
    auto* ground = Set<CheckpointControllerSkate>(3);
    ground->StartCheckpoint();
    Pass(Probe("Player"), *ground);
    // A second start on a running set must be harmless: neither the count nor the checkpoint's
    // place may go back to the beginning.
    ground->StartCheckpoint();
    EXPECT_EQ(ground->Counter, 1);
    EXPECT_EQ(ground->CheckpointPrefab->transform()->position(), ground->CheckpointPositions[1]->position());
    // Shown again (a new course of the same set) it starts from the first.
    ground->gameObject()->SetActive(false);
    ground->gameObject()->SetActive(true);
    // Switching the set off and on is what clears the count; StartCheckpoint alone left it at 1
    // above.
    EXPECT_EQ(ground->Counter, 0);

    // The skateboard's own start only runs during the skateboard course.
    auto* skate = Set<CheckpointControllerSkate>(3);
    A_MMainMenu::LevelNumber_TS = 3;
    skate->StartCheckpointAtSkate();
    // A length of 0 shows that the call did nothing, since a start that takes effect sets it to
    // the number of positions, 3 in this case.
    EXPECT_EQ(skate->length, 0);
    A_MMainMenu::LevelNumber_TS = 2;
    skate->StartCheckpointAtSkate();
    EXPECT_EQ(skate->length, 3);
    EXPECT_TRUE(log.ContainsFragment("Start Skate Checkpoint0"));
}

TEST_F(Checkpoints, TheFlyingRingsServeTheHelicopterAfterTheJetpack) {
    School(0);
    auto* rings = Set<CheckpointController>(2);
    ASSERT_EQ(CheckpointController::Instance.Get(), rings);
    rings->StartCheckpoint();
    GameObject* jetpack = Probe("Fly", true);
    Pass(jetpack, *rings);
    Pass(jetpack, *rings);
    EXPECT_FALSE(jetpack->activeSelf()) << "the marker that passed the last ring goes";
    EXPECT_FALSE(rings->CheckpointPrefab->activeSelf());
    // The same two passes also completed course 0, so the number now stands at the helicopter
    // course although that course is not prepared yet.
    EXPECT_EQ(A_MMainMenu::LevelNumber_TS, 1);

    // Back on a flyer before the helicopter course is prepared: nothing starts.
    rings->StartCheckpoint();
    EXPECT_FALSE(rings->CheckpointPrefab->activeSelf());
    // Moving the number on is not enough to start the rings again; the course must first be
    // prepared. After this call the same StartCheckpoint shows the first ring with the count back
    // at 0.
    TrainingSchoolMissions::Instance->ChangeNextMission();
    rings->StartCheckpoint();
    EXPECT_TRUE(rings->CheckpointPrefab->activeSelf());
    EXPECT_EQ(rings->Counter, 0);
    EXPECT_EQ(rings->CheckpointPrefab->transform()->position(), rings->CheckpointPositions[0]->position());
}

}  // namespace
