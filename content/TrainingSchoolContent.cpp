/*
 * Builds the training school into the open world: five courses, each with a vehicle, a marked
 * route and a place to start, plus the HUD pieces that lead from one to the next. A single
 * TrainingSchoolMissions component ties it together: it is created first, then each builder stores
 * its objects in that component's fields and points its listeners at it. The course roots are
 * created switched off, so building them starts nothing. At run time control comes back to the
 * component through button clicks and through the deaths of the course vehicles.
 */
#include "content/TrainingSchoolContent.h"

#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/PlayerVehicleContent.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/A_MMainMenu.h"
#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "missions_npc/CheckpointController.h"
#include "missions_npc/CheckpointControllerSkate.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/SkateTrigger.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::TrainingSchoolMissions;

/// A checkpoint's place: where it stands and which way it faces (degrees about the vertical).
struct Place {
    // In metres, with x growing to the east and z to the north. The y value is the height of the
    // ring's middle, the gate's base or the vehicle's origin.
    Vector3 at;
    // 0 faces north, 90 east, 180 south and -90 west, so a route bending left has falling values,
    // as the car's gates do from 90 down to -80.
    float yaw;
};

// The rings of the two flying courses, over the open ground north-east of the start: up, north,
// east along the top, then back south and down.
const std::vector<Place> kRings = {{{24.0f, 6.0f, 22.0f}, 0.0f},
                                   {{24.0f, 10.0f, 40.0f}, 0.0f},
                                   {{40.0f, 12.0f, 46.0f}, 90.0f},
                                   {{46.0f, 9.0f, 30.0f}, 180.0f},
                                   {{40.0f, 6.0f, 18.0f}, 180.0f}};
// The skateboard's gates, round the open ground south-west of the start.
const std::vector<Place> kSkateGates = {{{-18.0f, 0.0f, -10.0f}, -90.0f},
                                        {{-34.0f, 0.0f, -12.0f}, -90.0f},
                                        {{-44.0f, 0.0f, -26.0f}, 180.0f},
                                        {{-38.0f, 0.0f, -44.0f}, 90.0f},
                                        {{-20.0f, 0.0f, -46.0f}, 90.0f}};
// The car's gates, on the open ground north-east of the start: east, then bending north and back west.
const std::vector<Place> kCarGates = {{{20.0f, 0.0f, 15.0f}, 90.0f},
                                      {{38.0f, 0.0f, 20.0f}, 70.0f},
                                      {{48.0f, 0.0f, 32.0f}, 20.0f},
                                      {{44.0f, 0.0f, 45.0f}, -30.0f},
                                      {{28.0f, 0.0f, 50.0f}, -80.0f}};
// The motorbike's gates, on the same ground (the car is put away by then): east, north, then west.
const std::vector<Place> kBikeGates = {{{20.0f, 0.0f, 28.0f}, 90.0f},
                                       {{36.0f, 0.0f, 30.0f}, 80.0f},
                                       {{46.0f, 0.0f, 40.0f}, 20.0f},
                                       {{38.0f, 0.0f, 50.0f}, -70.0f},
                                       {{20.0f, 0.0f, 48.0f}, -100.0f}};

// The first ring is 10 m east and 14 m north of this stand, with its middle 6 m up.
const Place kJetpackStand{{14.0f, 0.0f, 8.0f}, 0.0f};
const Place kHeliStand{{34.0f, 0.0f, 6.0f}, 0.0f};
// Faces west, straight at the first skate gate 12 m ahead: both have z = -10.
const Place kBoardStand{{-6.0f, 0.0f, -10.0f}, -90.0f};
// The only stand raised off the ground. Facing east from z = 14, the car meets its first gate 20 m
// ahead; that gate is 12 m wide about z = 15, so it covers z = 9 to 21.
const Place kCarStand{{0.0f, 0.65f, 14.0f}, 90.0f};
// The first bike gate is 16 m straight ahead, on the same z = 28.
const Place kBikeStand{{4.0f, 0.0f, 28.0f}, 90.0f};

// One text per course in playing order, then the closing one. The skateboard is at index 2, the
// same number BuildSkateCourse compares with LevelNumber_TS. The word "five" is typed in by hand,
// so adding or removing a ring or gate means changing the text too.
const std::vector<std::string> kDescriptions = {
    "Jetpack course: get on the jetpack the arrow points at and fly through the five rings.",
    "Helicopter course: take the helicopter up and fly it through the five rings.",
    "Skateboard course: step on the skateboard and ride through the five gates.",
    "Car course: get in the car and drive through the five gates.",
    "Bike course: get on the motorbike and ride through the five gates.",
    "Training school finished: every course is done. Roam the city or skip to the main menu."};

// Turns about the vertical only, so rings and gates always stand upright.
engine::Quaternion Facing(float yaw) {
    return engine::Quaternion::Euler(0.0f, yaw, 0.0f);
}

// Makes the object under `parent` and then sets its pose. Callers pass `active` as false for a
// vehicle that must be fully set up before it can run.
GameObject* Placed(const std::string& name, GameObject* parent, const Place& place, bool active = true) {
    GameObject* go = Make(name, parent, active);
    go->transform()->SetPositionAndRotation(place.at, Facing(place.yaw));
    return go;
}

// The operation is given as a string, so the compiler will not notice a misspelt or renamed
// method. A null `target` gives a button with no listener.
engine::Button* Button(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                       const std::string& operation, bool active = true) {
    auto* button = Make(name, parent, active)->AddComponent<engine::Button>();
    engine::RectTransform::Of(button->gameObject());
    if (target)
        button->onClick().AddPersistentListener(target, operation);
    return button;
}

/// A checkpoint set: the controller on a kinematic body, so the trigger of its one checkpoint (a
/// child, hidden until the course starts) reports to it, and the positions in order. The
/// checkpoint is `size` metres across (width, height, depth), its middle at the position (a ring)
/// or its base (a gate on the ground).
template <class Controller>
Controller* CheckpointSet(const std::string& name, GameObject* parent, const std::string& checkpointName,
                          const Vector3& size, GameObject* positionsParent, const std::string& positionName,
                          const std::vector<Place>& places, bool active, bool centred = false) {
    // `active` governs the set alone. A set created active still waits for its parent, since the
    // course root above it is off.
    GameObject* set = Make(name, parent, active);
    auto* body = set->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Switched off whatever `active` says, so no trigger can fire before the controller shows it.
    GameObject* checkpoint = Make(checkpointName, set, false);
    // Keeps the large trigger boxes out of the way of rays that skip this layer, such as the
    // flyer's ground ray once FlyMarker has adjusted its mask.
    checkpoint->SetLayer(Layers::kIgnoreRaycast);
    auto* box = checkpoint->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    // A car gate 4 m high gets its centre at 2, so it reaches from the ground to 4 m. A ring 8 m
    // high keeps its centre at 0, so the first one, placed at y = 6, spans 2 to 10 m.
    box->SetCenter({0.0f, centred ? 0.0f : size.y / 2, 0.0f});
    Make("Model", checkpoint);
    auto* controller = set->AddComponent<Controller>();
    // This is the live child made above, not a template: one checkpoint serves the whole route.
    controller->CheckpointPrefab = checkpoint;
    int n = 0;
    // The order of `places` is the order of the course. The names count from 1, so five rings
    // become "Ring (1)" to "Ring (5)". An empty list leaves the controller without positions.
    for (const Place& p : places)
        controller->CheckpointPositions.emplace_back(
            Placed(positionName + " (" + std::to_string(++n) + ")", positionsParent, p)->transform());
    return controller;
}

/// What passes the rings: a small trigger on the flyer tagged "Fly", riding with it. The flyer's
/// ground ray looks past the rings' layer, so it does not take a ring under it for the ground.
void FlyMarker(GameObject& flyer, float radius, float height) {
    // Despite its name, a set bit in ignoreMask is a layer the ray can hit. Clearing this one bit
    // makes the ray pass through the rings and leaves the other layers as they were.
    if (auto* source = flyer.GetComponent<game::JetPackDriveSource>())
        source->ignoreMask &= ~(1 << Layers::kIgnoreRaycast);
    // A child of the flyer, so it needs no code to follow it. The tag sits on this marker and not
    // on the flyer itself.
    GameObject* marker = Make("FlyCollider", flyer.transform());
    marker->SetTag("Fly");
    marker->SetLayer(Layers::kIgnoreRaycast);
    auto* sphere = marker->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(radius);
    // With radius 0.6 and height 1.0 the jetpack's marker spans 0.4 to 1.6 m above its origin; the
    // helicopter's radius of 1.5 gives -0.5 to 2.5 m.
    sphere->SetCenter({0.0f, height, 0.0f});
}

/// A course vehicle stays the school's: it does not go back under a pool when switched off, and its
/// destruction is reported (a revive then prepares the course again, the vehicle mended).
void CourseVehicle(GameObject& vehicle, TrainingSchoolMissions* school) {
    // Call this after the vehicle has been built, because it looks for components the builder
    // adds; a missing pooler or health is passed over silently.
    if (auto* pooler = vehicle.GetComponent<game::A_MPooler>())
        pooler->SetEnabled(false);
    if (auto* health = vehicle.GetComponent<kits::Health>()) {
        // Copied by value into the listener, which runs long after this function has returned. The
        // check inside covers a school that is gone by the time the vehicle dies.
        engine::Ref<TrainingSchoolMissions> ref = school;
        health->AddDeathListener([ref] {
            if (ref)
                ref->VehicleDeadMethod();
        });
    }
}

// Everything here except the panel's own close button and texts starts hidden, and the school
// holds the handles needed to show it.
void BuildHudPieces(game::MGameController& gc, TrainingSchoolMissions* school) {
    // Looked up by name, so the canvas must exist before the school is built.
    GameObject* hud = GameObject::Find("HUDCanvas");
    auto* call = Button("TrainingCallButton", hud, school, "ChangeNextMission", false);
    call->gameObject()->AddComponent<engine::Image>()->SetSprite("IncomingCall");
    Make("TrainingCallText", call->gameObject())
        ->AddComponent<engine::Text>()
        ->SetText("Next training course");
    school->CallButton = call->gameObject();

    GameObject* panel = Make("DescriptionPanel", hud, false);
    engine::RectTransform::Of(panel);
    panel->AddComponent<engine::Image>()->SetSprite("DialogBackground");
    school->DescriptionText = Make("DescriptionText", panel)->AddComponent<engine::Text>();
    school->Descriptions = kDescriptions;
    // Created active inside the hidden panel, so it appears and disappears with the panel.
    Button("DescriptionCloseBtn", panel, school, "OffDescription");
    school->DescriptionPanel = panel;

    // One skip button on each set of controls: on foot, at the wheel and flying.
    const std::pair<const char*, GameObject*> skips[] = {{"SkipTutorialBtn", gc.playerControls.Get()},
                                                         {"SkipTutorialBtnCar", gc.carController.Get()},
                                                         {"SkipTutorialBtnFly", gc.droneControls.Get()}};
    // A missing set of controls gets no button, so SkipTutorialBts may hold fewer than three
    // entries and an index in it does not reliably tell which controls it belongs to.
    for (const auto& [name, controls] : skips) {
        if (controls)
            school->SkipTutorialBts.emplace_back(
                Button(name, controls, school, "OnPressSkipTutorial", false)->gameObject());
    }
}

void BuildFlyingCourses(TrainingSchoolMissions* school, GameObject* world) {
    GameObject* area = Make("Heli_JetPack_Objects", world, false);
    school->Heli_JetPack_Objects = area;

    // The jetpack and the helicopter share one area, so each is also switched off itself: turning
    // on the area alone shows neither.
    GameObject* jetpack = Placed("Jetpack", area, kJetpackStand, false);
    BuildFlyer(*jetpack, FlyerKind::JetPack);
    // BuildFlyer has to run first, as the drive source is used here without a null check. The flag
    // is set while the jetpack is still off, before it can run.
    jetpack->GetComponent<game::JetPackDriveSource>()->isTrainingSchool = true;
    FlyMarker(*jetpack, 0.6f, 1.0f);
    CourseVehicle(*jetpack, school);
    school->Jetpack = jetpack;

    GameObject* heli = Placed("Heli", area, kHeliStand, false);
    BuildFlyer(*heli, FlyerKind::Helicopter);
    heli->GetComponent<game::JetPackDriveSource>()->isTrainingSchool = true;
    FlyMarker(*heli, 1.5f, 1.0f);
    CourseVehicle(*heli, school);
    school->Heli = heli;

    // One controller serves both: the helicopter flies the rings the jetpack flew.
    GameObject* positions = Make("HeliCheckpoints", area);
    // The positions hang under their own object, apart from the rings' controller, and the school
    // keeps a handle to each.
    school->HeliCheckpoints = positions;
    auto* rings = CheckpointSet<game::CheckpointController>(
        "CpObject", area, "FlyCheckpoint", {8.0f, 8.0f, 3.0f}, positions, "Ring", kRings, true, true);
    school->CpObject = rings->gameObject();
}

// The only course started by a button of the ordinary on-foot controls, hence the need for `gc`.
void BuildSkateCourse(game::MGameController& gc, TrainingSchoolMissions* school, GameObject* world) {
    GameObject* course = Make("Skate", world, false);
    school->Skate = course;
    GameObject* board = Placed("CourseSkateboard", course, kBoardStand);
    auto* area = board->AddComponent<engine::BoxCollider>();
    area->SetSize({1.6f, 1.0f, 1.6f});
    area->SetCenter({0.0f, 0.5f, 0.0f});
    // The trigger reaches from the ground to 1 m and 0.8 m to each side of the board, so the
    // player only has to stand at it.
    area->SetIsTrigger(true);
    Make("Model", board);
    // Found by name among the children of the on-foot controls. Without it the board's trigger
    // gets a null button and the listener below is never added.
    Transform* skateButton =
        gc.playerControls ? gc.playerControls->transform()->Find("SkateButton") : nullptr;
    board->AddComponent<game::SkateTrigger>()->SkateButton =
        skateButton ? skateButton->gameObject() : nullptr;
    // A child of the course and not of the board, so it stays at (-6, 1, -10) if the board moves.
    school->SkateIcon =
        Placed("SkateIcon", course, {kBoardStand.at + Vector3{0.0f, 1.0f, 0.0f}, 0.0f})->transform();

    auto* gates = CheckpointSet<game::CheckpointControllerSkate>("SkateCheckpoint", course, "SkateGate",
                                                                 {6.0f, 3.0f, 2.0f}, course,
                                                                 "SkateGatePosition", kSkateGates, false);
    school->SkateCheckpoint = gates->gameObject();

    // Stepping on a skateboard during the skateboard course starts its gates.
    if (auto* button = skateButton ? skateButton->gameObject()->GetComponent<engine::Button>() : nullptr) {
        // The listener keeps its own Ref copies because the locals of this function are gone when
        // the button is pressed.
        engine::Ref<TrainingSchoolMissions> schoolRef = school;
        engine::Ref<game::CheckpointControllerSkate> gatesRef = gates;
        engine::Ref<game::MGameController> gcRef = &gc;
        button->onClick().AddPersistentListener(
            school, "SkateCheckpointMethod", [schoolRef, gatesRef, gcRef] {
                // The null checks must stay in front, since the later tests read through these
                // references. The rest lets presses outside this course go by: the player must be
                // on a skateboard, a course must be running, and it must be number 2.
                if (!schoolRef || !gatesRef || !gcRef || !gcRef->isSkate || !schoolRef->IsAnyLevelActive ||
                    game::A_MMainMenu::LevelNumber_TS != 2)
                    return;
                schoolRef->SkateCheckpointMethod();
                gatesRef->StartCheckpointAtSkate();
            });
    }
}

void BuildCarCourse(TrainingSchoolMissions* school, GameObject* world) {
    GameObject* course = Make("Car", world, false);
    school->Car = course;
    // Kept off until it is built, placed, flagged and tied to the school, so none of its parts
    // runs half set up.
    GameObject* car = Make("TrainingCar", course, false);
    BuildCar(*car, {.kind = CarKind::Player});
    car->transform()->SetPositionAndRotation(kCarStand.at, Facing(kCarStand.yaw));
    car->GetComponent<game::VKTDriveSource>()->isTrainingSchool = true;
    CourseVehicle(*car, school);
    // Only clears the car's own switch: the course root is still off, so the car appears together
    // with its course.
    car->SetActive(true);
    school->CarIcon =
        Placed("CarIcon", course, {kCarStand.at + Vector3{0.0f, 2.0f, 0.0f}, 0.0f})->transform();
    // The skateboard's controller type serves the car and the bike as well; only the gate size and
    // the route differ.
    auto* gates = CheckpointSet<game::CheckpointControllerSkate>(
        "CarCheckpoint", course, "CarGate", {12.0f, 4.0f, 3.0f}, course, "CarGatePosition", kCarGates, false);
    school->CarCheckpoint = gates->gameObject();
}

// Follows the same steps as the car course, and the same order matters: build, place, flag, hand
// to the school, then switch on.
void BuildBikeCourse(TrainingSchoolMissions* school, GameObject* world) {
    GameObject* course = Make("Bike", world, false);
    school->Bike = course;
    GameObject* bike = Make("TrainingBike", course, false);
    BuildBike(*bike);
    bike->transform()->SetPositionAndRotation(kBikeStand.at, Facing(kBikeStand.yaw));
    bike->GetComponent<game::WLNDriveSource>()->isTrainingSchool = true;
    CourseVehicle(*bike, school);
    bike->SetActive(true);
    // Floats 1.5 m above the stand, at (4, 1.5, 28).
    school->BikeIcon =
        Placed("BikeIcon", course, {kBikeStand.at + Vector3{0.0f, 1.5f, 0.0f}, 0.0f})->transform();
    auto* gates = CheckpointSet<game::CheckpointControllerSkate>("BikeCheckpoint", course, "BikeGate",
                                                                 {10.0f, 4.0f, 3.0f}, course,
                                                                 "BikeGatePosition", kBikeGates, false);
    school->BikeCheckpoint = gates->gameObject();
}

}  // namespace

// The school sits on a root of its own, outside `world`, so it stays active while the course roots
// under `world` are switched on and off. It must be created before the builders run, because each
// one writes to it.
void BuildOpenWorldTrainingSchool(game::MGameController& gc, GameObject* world) {
    auto* school = MakeRoot("TrainingSchool")->AddComponent<TrainingSchoolMissions>();
    BuildHudPieces(gc, school);
    BuildFlyingCourses(school, world);
    BuildSkateCourse(gc, school, world);
    BuildCarCourse(school, world);
    BuildBikeCourse(school, world);
}

}  // namespace content
