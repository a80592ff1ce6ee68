/*
 * Drives the vehicle kits through simulated input and physics: boarding a tank or bike, riding a
 * motorbike, flying a drone, and some engine services they lean on. Each fixture builds its object
 * inactive, adds and wires the components, then switches it on, so that components start with
 * their neighbours in place. Tests set buttons, axes or a slider, step frames and read back
 * transforms, wheel forces or states. Boarding is observed through a fake vehicle that writes each
 * call it gets into one shared list, which shows both who was called and how often.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/AbilityStartLocation.h"
#include "platform/kits/Animator.h"
#include "platform/kits/BikeControl.h"
#include "platform/kits/BikeDrive.h"
#include "platform/kits/CharacterEventBus.h"
#include "platform/kits/Drive.h"
#include "platform/kits/Health.h"
#include "platform/kits/IBikeDriveSource.h"
#include "platform/kits/ITankDriveSource.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/QD_DroneController.h"
#include "platform/kits/TankDrive.h"
#include "platform/kits/TouchInput.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/ui/Slider.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;

namespace {

// --- the copies of the drive ability ------------------------------------------------------------

template <class Contract>
class Recording : public MonoBehaviour, public Contract {
public:
    // Borrowed from the fixture, not owned. It must be set before the first frame, because the
    // event methods below write through it without a check.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    GameObject* vehicleObject() override { return gameObject(); }
    Transform* vehicleTransform() override { return transform(); }
    // The vehicle's own transform doubles as the driver's place, so no seat object is needed.
    Transform* DriverLocation() override { return transform(); }
    int AnimatorID() override { return 0; }
    // No delay, so boarding is not held up by the vehicle.
    float EnteringDelay() override { return 0.0f; }
    // Entries read as name, dot, event, for example "tank.GoingForVehicle", so the tests can
    // compare or count plain strings.
    void GoingForVehicle(GameObject*) override { calls->push_back(name + ".GoingForVehicle"); }
    void EnterVehicle(GameObject*) override { calls->push_back(name + ".EnterVehicle"); }
    void EnteredVehicle(GameObject*) override { calls->push_back(name + ".EnteredVehicle"); }
    void ExitVehicle(GameObject*) override { calls->push_back(name + ".ExitVehicle"); }
    void ExitedVehicle(GameObject*) override { calls->push_back(name + ".ExitedVehicle"); }
};

class DriveCopiesTest : public GameTest {
protected:
    DriveCopiesTest() {
        // The box is 1 m thick with its centre at -0.5, which puts the ground's top at y 0.
        physics_test::Box("ground", {0, -0.5f, 0}, {400, 1, 400});
        character_ = GameObject::Create("Character");
        // Switched on again only after the last component is added, so the three drive copies
        // start with the locomotion and the event bus already beside them.
        character_->SetActive(false);
        character_->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        // Kinematic, so that the character stays where a test puts it and is not pushed or dropped
        // by physics.
        character_->AddComponent<Rigidbody>()->SetIsKinematic(true);
        character_->AddComponent<kits::UltimateCharacterLocomotion>();
        bus_ = character_->AddComponent<kits::CharacterEventBus>();
        car_ = character_->AddComponent<kits::Drive>();
        tank_ = character_->AddComponent<kits::TankDrive>();
        bike_ = character_->AddComponent<kits::BikeDrive>();
        character_->SetActive(true);
    }
    template <class Contract>
    Recording<Contract>* Vehicle(const std::string& name, const Vector3& at) {
        auto* root = GameObject::Create(name);
        root->transform()->SetPosition(at);
        auto* source = root->AddComponent<Recording<Contract>>();
        source->calls = &calls_;
        source->name = name;
        // A 2 m high body centred 1 m up stands on the ground. It is 2 m wide, so the start marker
        // at x -1.5 lies half a metre outside its left side. With the vehicle at z 3 the body
        // begins 1 m ahead of the character's origin.
        physics_test::Box("Body", at + Vector3{0, 1, 0}, {2, 2, 4}, root->transform());
        auto* marker = GameObject::Create("Start", root->transform());
        marker->transform()->SetLocalPosition({-1.5f, 0, 0});
        marker->AddComponent<kits::AbilityStartLocation>();
        return source;
    }

    // Shared by every vehicle in a test, so the entries keep the order of calls across vehicles.
    std::vector<std::string> calls_;
    GameObject* character_ = nullptr;
    kits::CharacterEventBus* bus_ = nullptr;
    kits::Drive* car_ = nullptr;
    kits::TankDrive* tank_ = nullptr;
    kits::BikeDrive* bike_ = nullptr;
};

TEST_F(DriveCopiesTest, EachCopyDrivesOnlyItsOwnSourcesAndOnlyTheBoardingOneActsOnASharedEvent) {
    Vehicle<kits::ITankDriveSource>("tank", {0, 0, 3});
    Frame();
    // Comparing the whole list also catches a second call, or a call made by one of the other
    // copies.
    EXPECT_EQ(calls_, std::vector<std::string>{"tank.GoingForVehicle"}) << "once, by the tank copy";
    kits::PlayerInput::PressButton(kits::PlayerInput::kAction);
    Frame();
    EXPECT_TRUE(tank_->IsActive());
    EXPECT_FALSE(car_->IsActive());
    // The character is in range of nothing the car copy drives and already has the tank copy
    // active, so the car copy must decline.
    EXPECT_FALSE(car_->CanStartAbility()) << "one drive ability at a time";
    // The car and the tank copy answer the same event; the car copy is not boarding anything.
    for (int i = 0; i < 300 && tank_->driveState() != kits::Drive::DriveState::Drive; ++i)
        Frame();
    // The wait above gives up after 300 frames, so a boarding that never finishes cannot hang the
    // test. All copies hear this bus; the car copy staying at ExitComplete shows that it ignored
    // the event.
    bus_->Execute("OnAnimatorEnteredVehicle");
    EXPECT_EQ(tank_->driveState(), kits::Drive::DriveState::Drive);
    EXPECT_EQ(car_->driveState(), kits::Drive::DriveState::ExitComplete);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "tank.EnteredVehicle"), 1);
    // The bike copy listens under an event name of its own, so the tank's count has to stay at
    // one.
    bus_->Execute(kits::BikeDrive::kEnteredEvent);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "tank.EnteredVehicle"), 1) << "not the tank's event";
}

TEST_F(DriveCopiesTest, TheBikeCopyGoesForTheBikeOnEveryRequestAndArmsItsSharedLatchOutOfRange) {
    Vehicle<kits::IBikeDriveSource>("bike", {0, 0, 3});
    Frame();
    Frame();
    // One call for each of the two frames, unlike the tank copy, which calls once and then keeps
    // quiet.
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "bike.GoingForVehicle"), 2) << "every request";
    // The latch is a static member, shared by all bike copies, so it is set through the class and
    // not on bike_.
    kits::BikeDrive::isvalid = false;  // as the bike's source leaves it once it took the bike
    // Fifty metres to the side, far from the bike at z 3, so that the next frame finds none in
    // range.
    character_->transform()->SetPosition({50, 0, 0});
    Frame();
    EXPECT_TRUE(kits::BikeDrive::isvalid) << "armed while no bike is in range";
    character_->transform()->SetPosition({0, 0, 0});
    // This frame lets the copy see the bike again before the button is pressed.
    Frame();
    kits::PlayerInput::PressButton(kits::PlayerInput::kAction);
    Frame();
    ASSERT_TRUE(bike_->IsActive());
    EXPECT_TRUE(bike_->marginDelay) << "the pull to the seat waits a second";
    EXPECT_TRUE(log.Contains("Overlap Collider"));
}

// --- the motorbike kit --------------------------------------------------------------------------

class BikeControlTest : public GameTest {
protected:
    // The wheels have radius 0.35 and hang at y 0.6, so the bike starts with its tyres 0.25 m
    // above the ground and has to settle before a test may measure it.
    BikeControlTest() {
        physics_test::Box("ground", {0, -0.5f, 0}, {400, 1, 400});
        auto* go = GameObject::Create("Bike");
        go->SetActive(false);
        go->transform()->SetPosition({0, 0.6f, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(200.0f);
        // Two wheels in line cannot balance by themselves; locking roll keeps the bike upright,
        // while it can still pitch and steer.
        body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
        body->SetCenterOfMass({0, -0.2f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({0.5f, 0.6f, 1.8f});
        // The box spans 0.05 to 0.65 above the root, so it stays clear of the ground and the
        // wheels carry the bike.
        box->SetCenter({0, 0.35f, 0});
        bike = go->AddComponent<kits::BikeControl>();
        // Index 0 is the front wheel and index 1 the back one; the tests rely on this order.
        for (int i = 0; i < 2; ++i) {
            auto* w = GameObject::Create(i == 0 ? "Front" : "Back", go->transform());
            w->transform()->SetLocalPosition({0, 0, i == 0 ? 0.75f : -0.75f});
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.35f);
            // The colliders are handed over while the bike is still inactive, so it does not start
            // without wheels.
            bike->wheels[static_cast<std::size_t>(i)].collider = wheel;
        }
        go->SetActive(true);
        bike->activeControl = true;
        // A second for the bike to drop onto its wheels and come to rest.
        Advance(1.0f);
    }
    kits::BikeControl* bike = nullptr;
};

TEST_F(BikeControlTest, TheBackWheelDrivesTheFrontSteersJumpBrakesAndAKilledEngineIgnoresInput) {
    const Vector3 start = bike->transform()->position();
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    Advance(2.0f);
    EXPECT_GT(bike->wheels[1].collider->motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(bike->wheels[0].collider->motorTorque(), 0.0f);
    EXPECT_GT(bike->transform()->position().z - start.z, 3.0f) << "along its nose";
    EXPECT_NEAR(bike->transform()->eulerAngles().z, 0.0f, 1.0f) << "upright";

    // The throttle is still held from above, so the bike turns while driving; a standing bike
    // would not change its heading.
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, 1.0f);
    Advance(1.0f);
    EXPECT_GT(bike->wheels[0].collider->steerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(bike->wheels[1].collider->steerAngle(), 0.0f);
    EXPECT_GT(bike->transform()->eulerAngles().y, 5.0f) << "turned right";

    // This has to come before the brake is pressed, as it lets go of every control, the button
    // included.
    kits::TouchInput::ReleaseAll();
    kits::TouchInput::SetButton(kits::TouchInput::kJump, true);
    Advance(3.0f);
    EXPECT_LT(bike->speed(), 2.0f) << "braked";
    kits::TouchInput::ReleaseAll();

    bike->KillEngine();
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    // Measured after the engine is killed but with the throttle held, so the 0.3 m leaves room for
    // rolling out and not for driving.
    const Vector3 stopped = bike->transform()->position();
    Advance(1.0f);
    EXPECT_FALSE(bike->activeControl);
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), stopped), 0.3f);
}

// --- the drone-flight kit -----------------------------------------------------------------------

class DroneTest : public GameTest {
protected:
    DroneTest() {
        physics_test::Box("ground", {0, -0.5f, 0}, {400, 1, 400});
        auto* go = GameObject::Create("Drone");
        go->SetActive(false);
        go->transform()->SetPosition({0, 5, 0});
        body = go->AddComponent<Rigidbody>();
        body->SetMass(90.0f);
        // Gravity is off for the flying tests; the motor-off check turns it on itself.
        body->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        drone = go->AddComponent<kits::QD_DroneController>();
        drone->maxSpeed = 10.0f;
        auto* sliderObject = GameObject::Create("Climb");
        slider = sliderObject->AddComponent<Slider>();
        slider->SetMinValue(-1.0f);
        slider->SetMaxValue(1.0f);
        // The range runs from full dive at -1 to full climb at 1, with 0 as hold. The range is set
        // first so that the value falls inside it, and the quiet setter raises no change event
        // during setup.
        slider->SetValueWithoutNotify(0.0f);
        // Wired before the object is switched on, so the drone has its slider from the first
        // frame.
        drone->diveValue = slider;
        go->SetActive(true);
        Frame();
    }
    Rigidbody* body = nullptr;
    kits::QD_DroneController* drone = nullptr;
    Slider* slider = nullptr;
};

TEST_F(DroneTest, TheMotorHoldsItsHeightTheSliderClimbsAndDivesTheStickDrivesAndStrafes) {
    Advance(3.0f);
    EXPECT_NEAR(drone->transform()->position().y, 5.0f, 0.2f) << "hovers";
    slider->SetValue(1.0f);
    Advance(2.0f);
    EXPECT_GT(drone->transform()->position().y, 8.0f);
    slider->SetValue(-1.0f);
    Advance(1.0f);
    EXPECT_LT(drone->liftForce, 0.0f);
    slider->SetValue(0.0f);
    // Taken at the moment the slider is centred, while the drone is still sinking; the 1.5 m
    // tolerance below covers the distance it needs to level out.
    const float held = drone->transform()->position().y;
    Advance(2.0f);
    EXPECT_NEAR(drone->transform()->position().y, held, 1.5f);

    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, -1.0f);
    const Vector3 from = drone->transform()->position();
    Advance(3.0f);
    EXPECT_GT(drone->transform()->position().z - from.z, 10.0f) << "forward";
    EXPECT_LT(drone->transform()->position().x - from.x, -10.0f) << "to the left";
    // With both axes full the two speeds may add up to 10 × 1.41 = 14.1, which the limit of 15
    // allows.
    EXPECT_LT(body->velocity().magnitude(), 10.0f * 1.5f) << "about its top speed";

    drone->motorOn = false;
    // Both changes are needed: with gravity still off, a drone without its motor would have
    // nothing to pull it down.
    body->SetUseGravity(true);
    kits::TouchInput::ReleaseAll();
    Advance(3.0f);
    EXPECT_LT(drone->transform()->position().y, 1.0f) << "falls with the motor off";
}

TEST_F(DroneTest, TheDistanceLimiterPutsTheDroneBackWhereItStarted) {
    drone->maxDistanceFromStart = 20.0f;
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    bool reset = false;
    for (int i = 0; i < 600 && !reset; ++i) {
        Frame();
        // The drone begins at its start position, so the first 31 frames are skipped; otherwise
        // the test would pass before it had flown anywhere.
        reset = i > 30 && Vector3::Distance(drone->transform()->position(), drone->startPosition) < 0.5f;
    }
    EXPECT_TRUE(reset);
    // The loop stops on the frame the drone is found back, so a low speed here means that the
    // reset also took away its momentum.
    EXPECT_LT(body->velocity().magnitude(), 1.0f);
}

// --- materials, deaths and the IK pass ----------------------------------------------------------

TEST_F(DriveCopiesTest, ARendererKeepsSeveralMaterialsAndCopiesAllOfThemOnFirstChange) {
    auto hull = std::make_shared<Material>();
    hull->name = "Hull";
    auto track = std::make_shared<Material>();
    track->name = "Track";
    auto* a = GameObject::Create("A")->AddComponent<Renderer>();
    auto* b = GameObject::Create("B")->AddComponent<Renderer>();
    a->SetSharedMaterials({hull, track});
    b->SetSharedMaterials({hull, track});
    ASSERT_EQ(a->materialCount(), 2);
    // Asking for materials(), unlike the shared list, gives this renderer copies of its own. Both
    // are copied together, so the hull at index 0 keeps its place and name.
    a->materials()[1]->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    a->materials()[1]->shader = Shader{"Mobile/Diffuse"};
    EXPECT_FLOAT_EQ(a->materials()[1]->GetTextureOffset("_MainTex").x, 0.5f);
    EXPECT_FLOAT_EQ(b->materials()[1]->GetTextureOffset("_MainTex").x, 0.0f)
        << "the other renderer is untouched";
    EXPECT_EQ(a->materials()[0]->name, "Hull");
    EXPECT_FALSE(Shader::Find("No Such Shader"));
}

TEST_F(DriveCopiesTest, DyingAtAPlaceCreatesTheObjectsSpawnedOnDeathThereOnce) {
    // Registers a builder under a name; Load then returns an object that can be listed for
    // spawning.
    Resources::Register("Wreck", [](GameObject& root) { root.SetTag("Wreck"); });
    auto* car = GameObject::Create("Car");
    auto* health = car->AddComponent<kits::Health>();
    health->spawnedObjectsOnDeath.push_back(Resources::Load("Wreck"));
    int deaths = 0;
    health->AddDeathListener([&] { ++deaths; });
    health->Die({3, 0, 4}, Vector3::zero(), character_);
    // A second death at another place and without an attacker must change nothing: the listener
    // count, the attacker and the wreck's position all stay those of the first.
    health->Die({9, 0, 9}, Vector3::zero(), nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_FLOAT_EQ(health->HealthValue(), 0.0f);
    EXPECT_EQ(health->lastAttacker(), character_);
    ASSERT_EQ(health->spawnedOnDeath().size(), 1u);
    EXPECT_EQ(health->spawnedOnDeath()[0]->transform()->position(), (Vector3{3, 0, 4}));
}

TEST_F(DriveCopiesTest, TheIKPassStartsEachFrameFromTheAnimationAndSkipsSwitchedOffPasses) {
    auto* animator = character_->AddComponent<kits::Animator>();
    // Any component would do here; it serves as the owner whose enabled switch decides whether the
    // pass runs.
    auto* hands =
        GameObject::Create("Hands", character_->transform())->AddComponent<kits::AbilityStartLocation>();
    int passes = 0;
    animator->AddIKPass(hands, [&](int) {
        ++passes;
        animator->SetIKPositionWeight(kits::AvatarIKGoal::RightHand, 1.0f);
        animator->SetIKPosition(kits::AvatarIKGoal::RightHand, {1, 2, 3});
    });
    Frame();
    EXPECT_EQ(passes, 1);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(kits::AvatarIKGoal::RightHand), 1.0f);
    hands->SetEnabled(false);
    Frame();
    EXPECT_EQ(passes, 1);
    // The pass left the weight at 1 a frame ago. It reads 0 because each frame starts afresh from
    // the animation, so a pass has to set its goals every time it runs.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(kits::AvatarIKGoal::RightHand), 0.0f)
        << "back to the animation";
}

}  // namespace
