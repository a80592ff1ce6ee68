/*
 * Boards, drives and leaves a recording vehicle step by step, then checks the calls, animator
 * values, bus events and positions that result. The fixture builds one character with its
 * abilities and points every vehicle it makes at one shared log, so calls from different vehicles
 * appear there in the order they happen. Simulated time moves through Frame and Advance, so the
 * tests step the world first and read the state afterwards. Two tests go beyond driving: one also
 * walks the character over a kerb, and the last one covers health, shield, attributes and
 * respawning on the same character.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/Animator.h"
#include "platform/kits/AttributeMonitor.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/Drive.h"
#include "platform/kits/Health.h"
#include "platform/kits/IDriveSource.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/Respawner.h"
#include "platform/kits/TankDrive.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using kits::Drive;

namespace {

/// A vehicle that writes each contract call, with the drive state the ability reports during it.
class RecordingSource : public MonoBehaviour, public kits::IDriveSource {
public:
    // Borrowed from the fixture, not owned. The contract calls dereference it without a null test,
    // so it must be set before a character can come into range; Vehicle() does this right after
    // adding the component.
    std::vector<std::string>* calls = nullptr;
    Ref<Transform> seat;
    // Base of the animator's integer: the tests expect this id plus the drive state, so 10 just
    // after boarding starts and 11 in the Drive state.
    int animatorId = 10;

    GameObject* vehicleObject() override { return gameObject(); }
    Transform* vehicleTransform() override { return transform(); }
    Transform* DriverLocation() override { return seat; }
    int AnimatorID() override { return animatorId; }
    float EnteringDelay() override { return 0.0f; }
    void GoingForVehicle(GameObject*) override { calls->push_back("GoingForVehicle"); }
    void EnterVehicle(GameObject*) override { calls->push_back("EnterVehicle"); }
    void EnteredVehicle(GameObject*) override { calls->push_back("EnteredVehicle"); }
    void ExitVehicle(GameObject*) override { calls->push_back("ExitVehicle"); }
    void ExitedVehicle(GameObject*) override { calls->push_back("ExitedVehicle"); }
};

class DriveAbilityTest : public GameTest {
protected:
    // The character is switched off while its parts are added and switched on last, so no
    // component is activated on a half-built character.
    DriveAbilityTest() {
        // The box is given by centre and size: a centre at y = -0.5 with a height of 1 puts the
        // top face at y = 0, where the character stands.
        physics_test::Box("ground", {0, -0.5f, 0}, {400, 1, 400});
        character_ = GameObject::Create("Character");
        character_->SetActive(false);
        character_->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        character_->AddComponent<Rigidbody>()->SetIsKinematic(true);
        loco_ = character_->AddComponent<kits::UltimateCharacterLocomotion>();
        bus_ = character_->AddComponent<kits::CharacterEventBus>();
        animator_ = character_->AddComponent<kits::Animator>();
        drive_ = character_->AddComponent<Drive>();
        character_->SetActive(true);
    }

    /// A box vehicle at `position` whose drive source sits on the root and its collider on a child;
    /// markers at the given local offsets (in hierarchy order).
    RecordingSource* Vehicle(const Vector3& position, std::vector<Vector3> markers) {
        auto* root = GameObject::Create("Vehicle");
        root->transform()->SetPosition(position);
        auto* source = root->AddComponent<RecordingSource>();
        source->calls = &calls_;
        // The centre is passed in world space although a parent is given, hence the added
        // `position`. For a vehicle at z = 3 the length of 4 covers z = 1 to 5, so a character at
        // the origin stands clear of the body.
        physics_test::Box("Body", position + Vector3{0, 1, 0}, {2, 2, 4}, root->transform());
        auto* seat = GameObject::Create("Seat", root->transform());
        seat->transform()->SetLocalPosition({0, 1, 0});
        source->seat = seat->transform();
        // Order matters here: the ability takes the first marker as its start location. An empty
        // list gives a vehicle that cannot be boarded.
        for (const Vector3& m : markers) {
            auto* marker = GameObject::Create("Start", root->transform());
            marker->transform()->SetLocalPosition(m);
            marker->AddComponent<kits::AbilityStartLocation>();
        }
        return source;
    }
    // The press takes effect within the frame stepped here, so callers can check the result as
    // soon as this returns.
    void PressAction() {
        kits::PlayerInput::PressButton(kits::PlayerInput::kAction);
        Frame();
    }
    // The state is tested before each frame, so nothing is stepped if it already holds. Running
    // out of time is not reported as a failure; the caller's next expectation has to catch it.
    void RunUntil(Drive::DriveState state, float seconds = 10.0f) {
        for (float t = 0; t < seconds && drive_->driveState() != state; t += 1.0f / 60.0f)
            Frame();
    }

    std::vector<std::string> calls_;
    GameObject* character_ = nullptr;
    kits::UltimateCharacterLocomotion* loco_ = nullptr;
    kits::CharacterEventBus* bus_ = nullptr;
    kits::Animator* animator_ = nullptr;
    Drive* drive_ = nullptr;
};

TEST_F(DriveAbilityTest, TheSourceIsCalledInContractOrderWithTheStateTheAnimatorSees) {
    // The marker ends up at world (-1.5, 0, 3), about 3.35 m from the character, so boarding
    // starts with a walk. The same x of -1.5 is expected again after leaving.
    RecordingSource* vehicle = Vehicle({0, 0, 3}, {{-1.5f, 0, 0}});
    Frame();
    EXPECT_EQ(calls_, std::vector<std::string>{"GoingForVehicle"});
    Advance(0.5f);
    EXPECT_EQ(calls_.size(), 1u) << "once per coming into range";

    PressAction();
    ASSERT_TRUE(drive_->IsActive());
    // The character is already a child of the vehicle in the frame boarding starts, before it has
    // reached the seat.
    EXPECT_EQ(character_->transform()->parent(), vehicle->transform());
    EXPECT_EQ(animator_->GetInteger(Drive::kAnimatorParameter), 10 + 0);
    RunUntil(Drive::DriveState::Drive);
    EXPECT_EQ(animator_->GetInteger(Drive::kAnimatorParameter), 10 + 1);
    // The pull onto the seat, at world (0, 1, 3), need not be finished when the Drive state
    // begins, so it gets a second before the positions are compared.
    Advance(1.0f);
    EXPECT_TRUE(Vector3::Distance(character_->transform()->position(), vehicle->seat->position()) < 0.01f)
        << "pulled onto the seat";
    EXPECT_TRUE(loco_->MovementBlocked());

    // While driving, the same button asks to leave. The ability then passes through Exit and goes
    // inactive at ExitComplete, not on the press itself.
    PressAction();
    EXPECT_EQ(drive_->driveState(), Drive::DriveState::Exit);
    EXPECT_TRUE(log.Contains("WillTryStopAbility"));
    RunUntil(Drive::DriveState::ExitComplete);
    EXPECT_FALSE(drive_->IsActive());
    EXPECT_EQ(character_->transform()->parent(), nullptr);
    EXPECT_NEAR(character_->transform()->position().x, -1.5f, 1e-3f) << "stands at the start location";
    EXPECT_EQ(calls_, (std::vector<std::string>{"GoingForVehicle", "EnterVehicle", "EnteredVehicle",
                                                "ExitVehicle", "ExitedVehicle"}));

    // Re-armed: the next request in range calls GoingForVehicle again.
    Frame();
    EXPECT_EQ(calls_.back(), "GoingForVehicle");
}

TEST_F(DriveAbilityTest, AnimationEventsArriveOnTheBusAtTheirFixedTimes) {
    Vehicle({0, 0, 2}, {{0, 0, -2}});  // the marker sits where the character stands: no walk
    std::vector<std::pair<std::string, float>> events;
    float started = 0;
    // `e` is captured by value because the loop variable changes, and it points to a literal that
    // outlives the loop. `started` is captured by reference, so resetting it after the second
    // press makes later events count from that press.
    for (const char* e : {"OnAnimatorOpenCloseDoor", "OnAnimatorEnteredVehicle", "OnAnimatorExitedVehicle"})
        bus_->Register(e, this, [&events, &started, e] { events.emplace_back(e, Time::time() - started); });
    Frame();
    PressAction();
    started = Time::time();
    Advance(2.0f);
    PressAction();
    started = Time::time();
    Advance(1.5f);
    ASSERT_EQ(events.size(), 5u);
    const std::pair<std::string, float> expected[] = {
        {"OnAnimatorOpenCloseDoor", Drive::kEnterDoorSeconds},
        {"OnAnimatorEnteredVehicle", Drive::kEnteredSeconds},
        {"OnAnimatorOpenCloseDoor", Drive::kSeatedDoorSeconds},
        {"OnAnimatorOpenCloseDoor", Drive::kExitDoorSeconds},
        {"OnAnimatorExitedVehicle", Drive::kExitedSeconds},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].first, expected[i].first) << i;
        // The tolerance is a little over two steps of 1/60 s, which leaves room for events that
        // can only fire on a frame and for `started` being read after the press's own frame.
        EXPECT_NEAR(events[i].second, expected[i].second, 0.04f) << i;
    }
}

TEST_F(DriveAbilityTest, WithTheTeleportOptionSeatingAndLeavingCompleteAtOnce) {
    drive_->teleport = true;
    RecordingSource* vehicle = Vehicle({0, 0, 3}, {{-1.5f, 0, 0}});
    Frame();
    PressAction();
    EXPECT_EQ(drive_->driveState(), Drive::DriveState::Drive);
    // Compared exactly, not within a tolerance: teleporting places the character on the seat in
    // the frame of the press, with no pull towards it.
    EXPECT_EQ(character_->transform()->position(), vehicle->seat->position());
    PressAction();
    EXPECT_FALSE(drive_->IsActive());
    EXPECT_EQ(calls_, (std::vector<std::string>{"GoingForVehicle", "EnterVehicle", "EnteredVehicle",
                                                "ExitVehicle", "ExitedVehicle"}));
}

TEST_F(DriveAbilityTest, StartLocationIsTheFirstMarkerAndAVehicleWithoutOneCannotBeBoarded) {
    Vehicle({0, 0, 3}, {});
    Frame();
    EXPECT_FALSE(drive_->CanStartAbility());
    PressAction();
    EXPECT_FALSE(drive_->IsActive());

    calls_.clear();
    // Moving 50 m away leaves the vehicle without markers out of range, so the next checks concern
    // the new vehicle alone.
    character_->transform()->SetPosition({50, 0, 0});
    Vehicle({50, 0, 3}, {{3, 0, 0}, {-1.5f, 0, 0}});  // the second marker is nearer the character
    Frame();
    ASSERT_TRUE(drive_->CanStartAbility());
    // The markers lie at world x = 53 and 48.5, about 4.24 m and 3.35 m from the character.
    // Expecting 53 shows that list order decides, not distance.
    EXPECT_NEAR(drive_->GetStartLocation()->transform()->position().x, 53.0f, 1e-4f);
    EXPECT_EQ(drive_->startLocations.size(), 2u);
}

TEST_F(DriveAbilityTest, LeavingRangeOrWalkingToAnotherVehicleReArmsTheLatch) {
    Vehicle({0, 0, 3}, {{-1.5f, 0, 0}});
    RecordingSource* second = Vehicle({20, 0, 3}, {{-1.5f, 0, 0}});
    Frame();
    // `isValid` is the latch: false once GoingForVehicle has been called for the vehicle in range,
    // true when the next approach may call it again.
    EXPECT_FALSE(drive_->isValid);
    character_->transform()->SetPosition({0, 0, -20});
    Frame();
    EXPECT_TRUE(drive_->isValid) << "out of range";
    character_->transform()->SetPosition({20, 0, 0});
    Frame();
    // One call for each vehicle: the frame out of range re-armed the latch, and arriving at the
    // second vehicle used it again.
    EXPECT_EQ(calls_, (std::vector<std::string>{"GoingForVehicle", "GoingForVehicle"}));
    EXPECT_EQ(drive_->GetStartLocation()->transform()->parent(), second->transform());
}

TEST_F(DriveAbilityTest, LocomotionWalksOnTheGroundAndStopAllAbilitiesAsksTheDriveToLeave) {
    // The kerb spans x = 8 to 12 and its top is at y = 0.3. The destination is given at y = 0, so
    // the final height has to come from the ground underfoot.
    physics_test::Box("kerb", {10, 0.15f, 0}, {4, 0.3f, 4});
    ASSERT_TRUE(loco_->SetDestination({10, 0, 0}));
    Advance(2.0f);
    EXPECT_NEAR(character_->transform()->position().x, 2.0f * loco_->walkSpeed, 0.1f);
    Advance(4.0f);
    EXPECT_FALSE(loco_->hasDestination());
    EXPECT_NEAR(character_->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(character_->transform()->position().y, 0.3f, 1e-3f) << "up on the kerb";

    character_->transform()->SetPosition({0, 0, 0});
    // The marker falls on the origin, where the character stands, so boarding needs no walk and
    // leaving puts him back in range for the second boarding.
    Vehicle({0, 0, 3}, {{0, 0, -3}});
    Frame();
    PressAction();
    RunUntil(Drive::DriveState::Drive);
    EXPECT_FALSE(loco_->SetDestination({5, 0, 5})) << "no walking while seated";
    loco_->stopallabilities();
    EXPECT_EQ(drive_->driveState(), Drive::DriveState::Exit) << "not forced: it leaves through its animation";
    RunUntil(Drive::DriveState::ExitComplete);
    EXPECT_FALSE(drive_->IsActive());

    PressAction();
    RunUntil(Drive::DriveState::Drive);
    // Passing true skips the Exit animation, but the vehicle must still receive its closing calls,
    // or it would go on believing it has a driver.
    loco_->StopAllAbilities(true);
    EXPECT_EQ(drive_->driveState(), Drive::DriveState::ExitComplete) << "forced: out at once";
    EXPECT_FALSE(drive_->IsActive());
    EXPECT_EQ(calls_.back(), "ExitedVehicle") << "the vehicle heard the whole way out";
}

TEST_F(DriveAbilityTest, AfterAForcedStopTheSharedActionButtonShowsForTheVehicleAlongside) {
    // A second drive after the car's, sharing its button: it cannot start for a car.
    character_->SetActive(false);
    auto* button = GameObject::Create("ActionBtn");
    drive_->abilityIndicator = button;
    // Both abilities write to the same button, so one that cannot start must not hide it while the
    // other can. The character is off during this wiring, so the button is in place before either
    // ability is activated with it.
    character_->AddComponent<kits::TankDrive>()->abilityIndicator = button;
    character_->SetActive(true);
    Vehicle({0, 0, 3}, {{0, 0, -3}});
    Frame();
    ASSERT_TRUE(button->activeSelf());
    PressAction();
    RunUntil(Drive::DriveState::Drive);

    // Stopped between frames (a HUD button), so every drive updates after it in the next frame.
    loco_->StopAllAbilities(true);
    Frame();
    Frame();
    EXPECT_TRUE(button->activeSelf()) << "the car beside him can be boarded again";
    character_->transform()->SetPosition({0, 0, -30});
    Frame();
    EXPECT_FALSE(button->activeSelf()) << "out of range";
}

// Health of 80 and shield of 30 are set before activation and serve as the starting values that
// the respawn brings back.
TEST_F(DriveAbilityTest, HealthDiesOnceTheRespawnerBringsItBackAndTheMonitorFollowsTheHealthAttribute) {
    character_->SetActive(false);
    auto* attributes = character_->AddComponent<kits::AttributeManager>();
    attributes->healthValue = 80.0f;
    auto* health = character_->AddComponent<kits::Health>();
    health->shield = 30.0f;
    auto* respawner = character_->AddComponent<kits::Respawner>();
    character_->SetActive(true);
    auto* monitor = GameObject::Create("HealthBar")->AddComponent<kits::AttributeMonitor>();
    monitor->SetCharacter(character_);
    int deaths = 0;
    health->AddDeathListener([&deaths] { ++deaths; });
    Frame();
    character_->transform()->SetPosition({40, 0, 40});

    // The shield absorbs 30 of the 50 points and the other 20 take health from 80 to 60. The bar
    // shows 0.6, so it measures against 100 and not against the starting 80.
    health->Damage(50.0f);
    EXPECT_FLOAT_EQ(health->shield, 0.0f) << "the shield goes first";
    EXPECT_FLOAT_EQ(health->HealthValue(), 60.0f);
    EXPECT_FLOAT_EQ(attributes->healthValue, 60.0f);
    EXPECT_FLOAT_EQ(monitor->fill(), 0.6f);
    character_->SendMessage("ImmediateDeath");
    // Damage to a dead character must not call the death listeners a second time, so the count
    // stays at 1.
    health->Damage(10.0f);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(deaths, 1);

    respawner->Respawn();
    EXPECT_TRUE(health->IsAlive());
    EXPECT_FLOAT_EQ(health->HealthValue(), 80.0f);
    EXPECT_FLOAT_EQ(health->shield, 30.0f);
    EXPECT_EQ(character_->transform()->position(), Vector3(0, 0, 0)) << "back where it started";

    // The reset goes through the monitor, yet the result is read from Health: both work on the
    // character's one health attribute, which returns to 80 from 5.
    attributes->SetValue(kits::AttributeManager::kHealth, 5.0f);
    monitor->ResetAttribute();
    EXPECT_FLOAT_EQ(health->HealthValue(), 80.0f);
}

}  // namespace
