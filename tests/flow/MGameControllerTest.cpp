/*
 * Exercises the open-world controller from spawning to culling: the player character, police heat,
 * cameras and indicators, missions, pools and memory-based view distances. Most tests start with
 * an open world already loaded by the fixture, call the controller directly and then advance time
 * to just before and just after a delay. Values read while a scene starts, such as the player
 * name, preferences and RAM level, have to be set before Load. Tables of cases pin down thresholds
 * and the priority between states.
 */
#include <string>
#include <vector>

#include "flow/A_MPooler.h"
#include "flow/QualityByRAM.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/flow/OpenWorldFixture.h"

using namespace engine;
using game::A_MPooler;
using game::MGameController;
using game::MGameManager;

namespace {

// --- spawning ----------------------------------------------------------------------------------

struct SpawnCase {
    // The requested name goes in, and the other fields are what must come out. fallsBack marks a
    // name without a template, where a warning is logged and the default character is used.
    const char* chosen;
    const char* spawned;
    const char* driver;
    int abilityPlayerNo;
    bool fallsBack;
};

class ChosenCharacter : public ContentTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(ChosenCharacter, SpawnsAtTheSpawnPointWithItsCarDriverAndHud) {
    const SpawnCase& c = GetParam();
    // Set before Load, because the character is spawned while the scene starts.
    MGameManager::Instance().playerName = c.chosen;
    Load("OpenWorld");
    MGameController& gc = *MGameController::Instance;

    ASSERT_TRUE(gc.player);
    GameObject* player = gc.player->gameObject();
    EXPECT_EQ(player->name(), c.spawned);
    EXPECT_EQ(gc.player->position(), gc.playerSpawnPoint->position());
    // Only the position comes from the spawn point for the player, while the car driver below
    // takes its rotation as well.
    EXPECT_EQ(gc.player->rotation(), Quaternion::identity()) << "keeps the template's own rotation";
    EXPECT_EQ(gc.abilityPlayerNo, c.abilityPlayerNo);
    EXPECT_TRUE(log.Contains(std::string("Player name==") + c.spawned));
    EXPECT_EQ(log.ContainsFragment("No character template named"), c.fallsBack);

    ASSERT_TRUE(gc.CarDrive);
    EXPECT_EQ(gc.CarDrive->name(), std::string(c.driver) + "(Clone)");
    EXPECT_FALSE(gc.CarDrive->activeSelf()) << "the seated driver shows only while driving";
    EXPECT_EQ(gc.CarDrive->transform()->position(), gc.playerSpawnPoint->position());
    EXPECT_EQ(gc.CarDrive->transform()->rotation(), gc.playerSpawnPoint->rotation());

    EXPECT_TRUE(gc.NewMinimap->activeSelf());
    ASSERT_NE(gc.MiniMapScript->minimapCamera(), nullptr);
    // Being a child of the player, the minimap camera moves along with him.
    EXPECT_EQ(gc.MiniMapScript->minimapCamera()->transform()->parent(), gc.player.Get());
    EXPECT_EQ(gc.HealthAttributeManager->character(), player);
}

// "Nobody" has no template and gives the same player, driver and number 0 as "Vevur"; only the
// logged warning tells the two apart.
INSTANTIATE_TEST_SUITE_P(Characters, ChosenCharacter,
                         testing::Values(SpawnCase{"Vevur", "Vevur(Clone)", "VevurCarDriver", 0, false},
                                         SpawnCase{"VoriRuze", "VoriRuze(Clone)", "VoriRuzeCarDriver", 1,
                                                   false},
                                         SpawnCase{"Nobody", "Vevur(Clone)", "VevurCarDriver", 0, true}));

struct SceneCase {
    const char* scene;
    bool spawns;
};

class ControllerScene : public ContentTest, public testing::WithParamInterface<SceneCase> {};

TEST_P(ControllerScene, SpawnsOnlyInOpenWorldOrTutorialButAlwaysAppliesVolumeCoinsAndTimer) {
    const SceneCase& c = GetParam();
    PlayerPrefs::SetFloat("volume", 0.4f);
    PlayerPrefs::SetInt("coins", 1500);
    // A bare scene with just a controller, a spawn point and a coin label, registered under the
    // tested name. It also shows that the controller starts without the other objects of the full
    // open world.
    SceneManager::RegisterScene(c.scene, [] {
        auto* gc = GameObject::Create("MGameController")->AddComponent<MGameController>();
        gc->playerSpawnPoint = GameObject::Create("playerSpawnPoint")->transform();
        gc->coin = GameObject::Create("coin")->AddComponent<Text>();
    });
    Load(c.scene);
    MGameController& gc = *MGameController::Instance;
    EXPECT_EQ(static_cast<bool>(gc.player), c.spawns);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_EQ(gc.coin->text(), "1500$");
    EXPECT_TRUE(gc.IsInvoking("TurnOnIntervalPanel"));
}

// "OpenWorld_Night" spawns a player although it is not exactly "OpenWorld", but "Tutorial2" does
// not, so a name that merely starts with "Tutorial" is not enough.
INSTANTIATE_TEST_SUITE_P(Scenes, ControllerScene,
                         testing::Values(SceneCase{"Garage", false}, SceneCase{"Tutorial", true},
                                         SceneCase{"OpenWorld_Night", true}, SceneCase{"Tutorial2", false}));

TEST_F(OpenWorldTest, InstanceReadsEmptyOnceItsSceneIsGone) {
    ASSERT_TRUE(MGameController::Instance);
    // The load takes effect with the next frame, after which the controller is destroyed and
    // Instance has to read as empty instead of dangling.
    SceneManager::LoadScene("MainMenu");
    Frame();
    EXPECT_FALSE(MGameController::Instance);
    Load("OpenWorld");
    EXPECT_TRUE(MGameController::Instance) << "the next open world brings its own controller";
}

TEST_F(OpenWorldTest, TrafficSpawnerFollowsThePlayerOnceASecondKeepingItsHeight) {
    Transform* spawner = gc().trafficSpawner->transform();
    // The height of 3 differs from the player's, so copying his whole position would fail the
    // checks below.
    spawner->SetPosition({0, 3, 0});
    Advance(0.95f);
    EXPECT_EQ(spawner->position(), Vector3(0, 3, 0));
    Advance(0.1f);
    // x and z are those of the player, and y stays 3. The first move comes between 0.95 s and 1.05
    // s.
    EXPECT_EQ(spawner->position(), Vector3(12, 3, -30));
    gc().player->SetPosition({50, 0, 60});
    Advance(1.05f);
    EXPECT_EQ(spawner->position(), Vector3(50, 3, 60));
}

// --- police heat ---------------------------------------------------------------------------------

int Stars() {
    return MGameController::Instance->policeController->GetComponent<game::A_MPoliceController>()->activeStar;
}

// StartTimer is called once per kill. It adds to the kill count and opens a ten-second window only
// if none is running.
void Kill(int times) {
    for (int i = 0; i < times; ++i)
        MGameController::Instance->StartTimer();
}

TEST_F(OpenWorldTest, FewerThanThreeKillsInTenSecondsAreForgotten) {
    Kill(2);
    // The window is still open at 9.9 s with both kills counted. At 10.1 s it has ended below the
    // threshold of 3, and the count drops to 0.
    Advance(9.9f);
    EXPECT_TRUE(gc().isPoliceTimerRunning);
    EXPECT_EQ(gc().normalPeopleKilled, 2);
    Advance(0.2f);
    EXPECT_FALSE(gc().isPoliceTimerRunning);
    EXPECT_EQ(gc().normalPeopleKilled, 0);
    EXPECT_FALSE(gc().policeController->activeSelf());
    for (auto& star : gc().policeController->GetComponent<game::A_MPoliceController>()->stars)
        EXPECT_EQ(star->color(), engine::Color::white()) << "no star lit";
    // Each kill logs its own line, but the check starts only once, which shows that the second
    // kill joined the running window.
    EXPECT_EQ(log.Count("-----poilce call 1"), 2);
    EXPECT_EQ(log.Count("---- yes police checking"), 1);
    EXPECT_TRUE(log.Contains("----polce calling time out"));
}

class HeatStars : public OpenWorldTest, public testing::WithParamInterface<std::pair<int, int>> {};

// The stars are decided when the window ends, hence the 10.1 s. Unlike a window below 3 kills, one
// that calls the police keeps its count.
TEST_P(HeatStars, OneWindowOfKillsGivesTheStarsOfItsCount) {
    auto [kills, stars] = GetParam();
    Kill(kills);
    Advance(10.1f);
    EXPECT_EQ(Stars(), stars);
    EXPECT_TRUE(gc().policeController->activeSelf());
    EXPECT_EQ(gc().normalPeopleKilled, kills) << "kept for the next windows";
    EXPECT_TRUE(log.Contains("=--------police is called-----"));
}

// Both ends of each step are tested: 3 to 5 kills give one star, 6 and 7 two, 8 and 9 three, 10 to
// 12 four, and 13 or more five, with 40 showing that five is the limit.
INSTANTIATE_TEST_SUITE_P(Table, HeatStars,
                         testing::Values(std::pair{3, 1}, std::pair{5, 1}, std::pair{6, 2}, std::pair{7, 2},
                                         std::pair{8, 3}, std::pair{9, 3}, std::pair{10, 4}, std::pair{12, 4},
                                         std::pair{13, 5}, std::pair{40, 5}));

// The total is never reset between windows: 3 kills give one star, 3 + 1 = 4 still one, and 4 + 2
// = 6 two. The three windows account for the three logged checks.
TEST_F(OpenWorldTest, LaterKillsOpenNewWindowsAndRaiseStarsFromTheRunningTotal) {
    Kill(3);
    Advance(10.1f);
    ASSERT_EQ(Stars(), 1);
    Kill(1);
    EXPECT_TRUE(gc().isPoliceTimerRunning) << "a new window";
    Advance(10.1f);
    EXPECT_EQ(Stars(), 1) << "4 kills";
    Kill(2);
    Advance(5.0f);
    EXPECT_EQ(Stars(), 1) << "not before the window ends";
    Advance(5.1f);
    EXPECT_EQ(Stars(), 2) << "6 kills";
    EXPECT_EQ(log.Count("---- yes police checking"), 3);
}

TEST_F(OpenWorldTest, PoliceSwitchesLogShowAndRaiseTheirEvents) {
    int activated = 0, deactivated = 0;
    MGameController::onPoliceActivate.Subscribe(this, [&] { ++activated; });
    MGameController::onPoliceDActivate.Subscribe(this, [&] { ++deactivated; });
    // Clears what the scene logged while starting, because the whole log is compared below.
    log.Clear();
    gc().ActivatePolice();
    EXPECT_TRUE(gc().policeSpawnPoint->activeSelf());
    gc().DeActivatePolice();
    EXPECT_FALSE(gc().policeSpawnPoint->activeSelf());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Police Activate", "I AM DeActivate"}));

    gc().Busting(false);
    EXPECT_FALSE(gc().bustedObj->activeSelf());
    gc().Busting(true);
    EXPECT_TRUE(gc().isBusting);
    EXPECT_TRUE(gc().bustedObj->activeSelf());
}

// --- cameras and indicators ----------------------------------------------------------------------

struct CameraCase {
    // rig is the camera object switched off during a briefing, and view is the camera an indicator
    // uses to place itself. Both follow from the three flags.
    bool inCar, onBike, flying;
    const char* rig;
    const char* view;
};

class MovementCamera : public OpenWorldTest, public testing::WithParamInterface<CameraCase> {
protected:
    void SetUp() override {
        const CameraCase& c = GetParam();
        // All rigs are switched on first, so exactly one being off afterwards can only come from
        // the call under test.
        for (const char* rig : kRigs)
            Named(rig)->SetActive(true);
        gc().isPlayerInCar = c.inCar;
        gc().isPlayerOnBike = c.onBike;
        gc().isPlayerFlying = c.flying;
    }
    static constexpr const char* kRigs[] = {"playerCamera", "vktCamera", "bikeCamera", "droneCamera"};
};

TEST_P(MovementCamera, BriefingSwitchesOnlyTheCameraOfTheMovementState) {
    // False starts the briefing: the rig of the current movement state and the controls go off and
    // the dialog panel comes on. True undoes all three, provided the movement flags have not
    // changed in between.
    gc().DisableOrEnablePlayer(false);
    for (const char* rig : kRigs) {
        EXPECT_EQ(Named(rig)->activeSelf(), std::string(rig) != GetParam().rig) << rig;
    }
    EXPECT_FALSE(gc().playerControls->activeSelf());
    EXPECT_TRUE(gc().dialogPanel->activeSelf());

    gc().DisableOrEnablePlayer(true);
    for (const char* rig : kRigs)
        EXPECT_TRUE(Named(rig)->activeSelf()) << rig;
    EXPECT_TRUE(gc().playerControls->activeSelf());
    EXPECT_FALSE(gc().dialogPanel->activeSelf());
}

TEST_P(MovementCamera, IndicatorKeepsTheViewCameraOfItsMovementState) {
    Transform* target = GameObject::Create("Target")->transform();
    gc().InitScreenIndicator(target);
    ASSERT_EQ(gc().indicatorHolder.size(), 1u);
    GameObject* indicator = gc().indicatorHolder[0];
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(indicator->transform()->parent(), gc().playerControls->transform());
    auto* marker = indicator->GetComponent<game::ScreenIndicator>();
    EXPECT_EQ(marker->target.Get(), target);
    ASSERT_TRUE(marker->cam);
    EXPECT_EQ(marker->cam->gameObject()->name(), GetParam().view);

    // Changes the movement state without raising the camera event. In the on-foot row this makes
    // the player count as being in a car, yet the marker must keep Camera_Player.
    gc().isPlayerInCar = !gc().isPlayerInCar;
    gc().isPlayerFlying = !gc().isPlayerFlying;
    EXPECT_EQ(marker->cam->gameObject()->name(), GetParam().view) << "until a camera change event";
}

// The last two rows set several flags at once and fix the priority: car before bike, bike before
// flying, and on foot when none is set.
INSTANTIATE_TEST_SUITE_P(States, MovementCamera,
                         testing::Values(CameraCase{false, false, false, "playerCamera", "Camera_Player"},
                                         CameraCase{true, false, false, "vktCamera", "Camera_Car"},
                                         CameraCase{false, true, false, "bikeCamera", "Camera_Bike"},
                                         CameraCase{false, false, true, "droneCamera", "drone_Camera"},
                                         CameraCase{true, true, true, "vktCamera", "Camera_Car"},
                                         CameraCase{false, true, true, "bikeCamera", "Camera_Bike"}));

TEST_F(OpenWorldTest, DestroyIndicatorsSkipsThoseAlreadyGoneAndEmptiesTheList) {
    for (int i = 0; i < 3; ++i)
        gc().InitScreenIndicator(gc().player);
    // Destroys the middle entry and lets a frame pass, so the list holds a dead reference when it
    // is cleared.
    Object::Destroy(gc().indicatorHolder[1].Get());
    Frame();
    gc().DestroyIndicators();
    EXPECT_TRUE(gc().indicatorHolder.empty());
    // Destruction completes with the frame. The search then includes inactive children, so an
    // indicator that was only hidden would be found.
    Frame();
    EXPECT_EQ(gc().playerControls->GetComponentInChildren<game::ScreenIndicator>(true), nullptr);
}

TEST_F(OpenWorldTest, CameraChangedIsRaisedOnlyWithSubscribers) {
    gc().CurrentActiveCamera();  // no subscriber: nothing to do, nothing breaks
    int raised = 0;
    MGameController::onCameraChanged.Subscribe(this, [&] { ++raised; });
    gc().CurrentActiveCamera();
    EXPECT_EQ(raised, 1);
}

// Each condition is set alone and cleared before the next, so every one of them has to hide the
// player by itself.
TEST_F(OpenWorldTest, HidingFlagsCoverVehiclesPhoneAndDroneMode) {
    EXPECT_FALSE(gc().isPlayerHidden());
    gc().isPlayerOnBike = true;
    EXPECT_TRUE(gc().isPlayerHidden());
    gc().isPlayerOnBike = false;
    gc().MobilePanel->SetActive(true);
    EXPECT_TRUE(gc().isPlayerHidden());
    gc().MobilePanel->SetActive(false);
    gc().DroneFullSetup->SetActive(true);
    EXPECT_TRUE(gc().isPlayerHidden());
}

// --- missions ------------------------------------------------------------------------------------

TEST_F(OpenWorldTest, MissionCompleteShowsThePanelResetsCountersHidesTimerAndClearsIndicators) {
    // SetTime both shows the timer and starts it, which gives MissionComplete something to hide.
    gc().SetTime(1, 30);
    EXPECT_TRUE(gc().timer->gameObject()->activeSelf());
    EXPECT_TRUE(gc().timer->isTimeStart);
    EXPECT_EQ(gc().timer->minutes, 1);
    EXPECT_EQ(gc().timer->seconds, 30);
    gc().InitScreenIndicator(gc().player);
    MGameManager::Instance().MissionType = "MOfficersDealer";
    MGameManager::Instance().SarvikKilledCount = 4;
    MGameManager::Instance().reward = 2500;

    gc().MissionComplete();
    Frame();
    EXPECT_TRUE(gc().missionCompleteDialog->activeSelf());
    EXPECT_FALSE(gc().timer->gameObject()->activeSelf());
    EXPECT_TRUE(gc().indicatorHolder.empty());
    EXPECT_EQ(MGameManager::Instance().MissionType, "");
    EXPECT_EQ(MGameManager::Instance().SarvikKilledCount, 0);
    // The reward survives while the mission type and the kill count are cleared, so the reset must
    // not cover everything in the manager.
    EXPECT_EQ(MGameManager::Instance().reward, 2500);
}

TEST_F(OpenWorldTest, MissionFailedHidesTheTimerAndOpensOutOfTime) {
    gc().SetTime(0, 30);
    gc().MissionFailed();
    EXPECT_FALSE(gc().timer->gameObject()->activeSelf());
    EXPECT_TRUE(gc().outOfTimeDialog->activeSelf());
}

// Alpha rises from 0 to 1 in two seconds and falls back in two more, so it is 0.5 at 1 s and again
// at 3 s. The 0.02 tolerance covers the frame steps. At 4.05 s the image is transparent but still
// active; by 4.15 s it has been switched off.
TEST_F(OpenWorldTest, BlendImageFadesInThenOutAndHidesAfterFourSeconds) {
    gc().MissionBlendAnimation();
    Image& image = *gc().blendImage;
    EXPECT_TRUE(image.gameObject()->activeSelf());
    Advance(1.0f);
    EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
    Advance(1.0f);
    EXPECT_NEAR(image.color().a, 1.0f, 0.02f);
    Advance(1.0f);
    EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
    Advance(1.05f);
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    EXPECT_TRUE(image.gameObject()->activeSelf());
    Advance(0.1f);
    EXPECT_FALSE(image.gameObject()->activeSelf());
}

TEST_F(OpenWorldTest, WaterComesBackTenSecondsAfterOffOnWater) {
    gc().OffOnWater();
    EXPECT_FALSE(gc().waterObj->activeSelf());
    // The water is still off at 9.9 s and back at 10.1 s.
    Advance(9.9f);
    EXPECT_FALSE(gc().waterObj->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(gc().waterObj->activeSelf());
}

TEST_F(OpenWorldTest, RespawnPutsThePlayerBackOnTheSpawnPoint) {
    gc().player->SetPosition({300, 2, 300});
    gc().Respawn();
    EXPECT_EQ(gc().player->position(), gc().playerSpawnPoint->position());
    // A respawn also takes over the spawn point's rotation, whereas the first spawn keeps the
    // template's.
    EXPECT_EQ(gc().player->rotation(), gc().playerSpawnPoint->rotation());
}

TEST_F(OpenWorldTest, CarHornPlaysOneOfItsClips) {
    // A fixed seed makes the sequence of clips repeatable. Either clip is accepted, so the test
    // does not depend on the order drawn.
    Random::InitState(7);
    for (int i = 0; i < 6; ++i) {
        gc().PlayCarHorn();
        const AudioClip& clip = gc().hornAudioSource->clip();
        EXPECT_TRUE(clip == gc().hornClips[0] || clip == gc().hornClips[1]) << clip.name();
        EXPECT_TRUE(gc().hornAudioSource->isPlaying());
    }
}

// --- pools ---------------------------------------------------------------------------------------

/// Takes child 0 out of a pool and places it, as the spawners do.
GameObject* TakeFrom(Transform* pool) {
    // Needs a pool with at least one child. Detaching the item lowers the pool's childCount by
    // one, and its parent stays null until it is returned.
    Transform* item = pool->GetChild(0);
    item->SetParent(nullptr);
    item->SetPosition({5, 0, 5});
    item->gameObject()->SetActive(true);
    return item->gameObject();
}

struct ReturnCase {
    const char* pool;
    // A pointer to member, so one test body can read and write whichever counter belongs to the
    // pool.
    int MGameController::*counter;
};

class PooledVehicle : public OpenWorldTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(PooledVehicle, DisablingLowersTheCounterAtOnceAndReturnsTwelveSecondsLater) {
    Named("VehicleSpawners")->SetActive(false);  // only this vehicle moves in or out of the pool
    Transform* pool = Named(GetParam().pool)->transform();
    int& counter = gc().*GetParam().counter;
    // Counted before an item is taken, so the pool must be back at this number once the vehicle
    // has returned.
    const int idle = pool->childCount();
    GameObject* vehicle = TakeFrom(pool);
    vehicle->GetComponent<A_MPooler>()->placedBySpawner = true;
    // Starting at 2 leaves 1 after a single decrement, which a reset to 0 could not be mistaken
    // for.
    counter = 2;

    vehicle->SetActive(false);
    EXPECT_EQ(counter, 1);
    // The vehicle stays detached at 11.9 s and is back under its pool at 12.1 s. The return must
    // not lower the counter a second time.
    Advance(11.9f);
    EXPECT_EQ(vehicle->transform()->parent(), nullptr);
    Advance(0.2f);
    EXPECT_EQ(vehicle->transform()->parent(), pool);
    EXPECT_EQ(pool->childCount(), idle);
    EXPECT_FALSE(vehicle->activeSelf());
    EXPECT_EQ(counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Pools, PooledVehicle,
                         testing::Values(ReturnCase{"playerCarPool", &MGameController::spawnedPlayerCars},
                                         ReturnCase{"heliPool", &MGameController::spawnedHeliCount}));

TEST_F(OpenWorldTest, PoliceUnitsLowerThePoliceCountNeverBelowZeroAndNpcsAreUntouched) {
    // Builds a bare unit of the given kind, active and without a parent, so that disabling it is
    // the only thing that happens to it.
    auto make = [](A_MPooler::PoolName kind) {
        auto* unit = GameObject::Create("Unit")->AddComponent<A_MPooler>();
        unit->poolName = kind;
        return unit->gameObject();
    };
    gc().policeCarCount = 1;
    make(A_MPooler::PoolName::PoliceCarPool)->SetActive(false);
    EXPECT_EQ(gc().policeCarCount, 0);
    // The count is already 0 from the car, so this second unit must leave it there and not take it
    // to -1.
    make(A_MPooler::PoolName::PoliceDriverPool)->SetActive(false);
    EXPECT_EQ(gc().policeCarCount, 0);

    Named("VehicleSpawners")->SetActive(false);
    gc().spawnedPlayerCars = 2;
    gc().spawnedHeliCount = 2;
    GameObject* npc = make(A_MPooler::PoolName::npcPool);
    npc->SetActive(false);
    // 12.5 s is past the 12 s after which a pooled vehicle returns, so an NPC that was going to be
    // moved into a pool would have a parent by now.
    Advance(12.5f);
    EXPECT_EQ(npc->transform()->parent(), nullptr);
    EXPECT_EQ(gc().spawnedPlayerCars, 2);
    EXPECT_EQ(gc().spawnedHeliCount, 2);
    EXPECT_EQ(gc().policeCarCount, 0);
}

TEST_F(OpenWorldTest, ShowroomReturnIsTheSameAsDisablingAndDeathDestroysAfterTwoSeconds) {
    GameObject* car = TakeFrom(gc().playerCarPool);
    car->GetComponent<A_MPooler>()->placedBySpawner = true;
    gc().spawnedPlayerCars = 1;
    // Has the effect of switching the car off: the counter falls at once and the car is back in
    // its pool after 12 s.
    car->GetComponent<A_MPooler>()->AddinPoolAtShowRoom();
    EXPECT_EQ(gc().spawnedPlayerCars, 0);
    Advance(12.1f);
    EXPECT_EQ(car->transform()->parent(), gc().playerCarPool.Get());

    // Held by Ref, which reads as empty once the object is destroyed; a raw pointer could not be
    // tested then. The unit still exists at 1.9 s and is gone at 2.1 s.
    Ref<GameObject> unit = GameObject::Create("Unit");
    unit->AddComponent<A_MPooler>()->DeathEvent();
    Advance(1.9f);
    EXPECT_TRUE(unit);
    Advance(0.2f);
    EXPECT_FALSE(unit);
}

TEST_F(OpenWorldTest, RocketEffectsComeFromTheirPoolsThenFromTheirTemplates) {
    Transform* pool = gc().hitPrefabObjectPool;
    const Vector3 at{1, 2, 3};
    const int idle = pool->childCount();
    // Each call takes one effect out of the pool, so the pool is empty after as many calls as it
    // had children. The next call has to create a copy, recognisable by the "(Clone)" in its name.
    for (int i = 0; i < idle; ++i)
        gc().InitRedRocketHitPrefab(at, Quaternion::identity());
    EXPECT_EQ(pool->childCount(), 0);
    EXPECT_TRUE(gc().hitFXAudioSource->isPlaying());
    gc().InitRedRocketHitPrefab(at, Quaternion::identity());
    GameObject* created = GameObject::Find("RedRocketHit(Clone)");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->transform()->position(), at);

    gc().InitRedRocketMuzzlePrefab(at, Quaternion::Euler(0, 45, 0));
    // This name has no "(Clone)" and the object has no parent, so the effect was taken out of its
    // pool and not created.
    GameObject* muzzle = GameObject::Find("RedRocketMuzzle (1)");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->transform()->parent(), nullptr);
    EXPECT_EQ(muzzle->transform()->rotation(), Quaternion::Euler(0, 45, 0));
}

// --- culling -------------------------------------------------------------------------------------

struct CullingCase {
    int level;
    float pixelError, cullDistance, multiplier;
};

class CullingByMemory : public OpenWorldTest, public testing::WithParamInterface<CullingCase> {};

TEST_P(CullingByMemory, TerrainAndEveryCullingCameraFollowTheTable) {
    const CullingCase& c = GetParam();
    // The fixture's world was already set up with another level, so the scene is loaded again
    // after the change for the new level to be applied.
    game::QualityByRAM::RAM_Level = c.level;
    Load("OpenWorld");
    EXPECT_FLOAT_EQ(gc().terrain->heightmapPixelError, c.pixelError);
    ASSERT_EQ(gc().cullingCameras.size(), 4u);
    // All four cameras must get the same values, not only the one in use.
    for (auto& culling : gc().cullingCameras) {
        EXPECT_FLOAT_EQ(culling->defaultCullDistance, c.cullDistance);
        EXPECT_FLOAT_EQ(culling->distanceMultiplier, c.multiplier);
    }
}

// Levels 0 and 7 lie outside the range 1 to 6 and give the same defaults of 200, 150 and 1. Within
// the range, more memory means a finer terrain and a longer view: level 1 has error 200 and
// distance 130, level 6 has 1 and 240.
INSTANTIATE_TEST_SUITE_P(Levels, CullingByMemory,
                         testing::Values(CullingCase{0, 200, 150, 1.0f}, CullingCase{1, 200, 130, 0.7f},
                                         CullingCase{2, 200, 140, 0.8f}, CullingCase{3, 160, 150, 0.9f},
                                         CullingCase{4, 140, 160, 0.95f}, CullingCase{5, 10, 200, 1.0f},
                                         CullingCase{6, 1, 240, 1.1f}, CullingCase{7, 200, 150, 1.0f}));

}  // namespace
