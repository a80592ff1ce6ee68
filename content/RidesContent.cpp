/*
 * Builds the train, the roller coaster, the ferris wheel and the flying horse, and hooks each to
 * the HUD and the phone. The three fairground rides share a pattern: an entrance trigger whose
 * starter points at the ride's controller, a hidden start button among the player controls, and a
 * controller that holds the camera, the buttons and the moving part. The train follows a track
 * live, while the coaster and the wheel play clips computed here. The horse is flown by a
 * controller on its mounted form, which reports take-off and landing back to it. The phone gets
 * its stations last, once the rides exist.
 */
#include "content/RidesContent.h"

#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "flow/MobileController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/DroneFollowCamera.h"
#include "platform/kits/FlyingHorseController.h"
#include "platform/kits/Locomotive.h"
#include "platform/kits/RailTrack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player_vehicles/EmojiController.h"
#include "player_vehicles/FerresWheelController.h"
#include "player_vehicles/FerresWheelStarter.h"
#include "player_vehicles/Pegasus.h"
#include "player_vehicles/RailController.h"
#include "player_vehicles/RollerCoasterController.h"
#include "player_vehicles/RollerCoasterStarter.h"
#include "player_vehicles/RollerCoasterStopper.h"
#include "player_vehicles/TrainStarter.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

/// The emojis each ride's strip shows, in order.
const char* const kEmojis[] = {"EmojiCalm", "EmojiSmile", "EmojiLaugh", "EmojiWow", "EmojiScream"};

/// Where the player stands to take each ride (inside its entrance), facing it.
const Vector3 kTrainStation{112.0f, 0.0f, 99.0f};
const Vector3 kCoasterStation{108.0f, 0.0f, 56.0f};
const Vector3 kWheelStation{116.0f, 0.0f, 24.0f};
/// Where the flying horse stands: in the open south of the garage, on the way from the city.
const Vector3 kHorseStand{96.0f, 0.05f, -14.0f};

// `at` and `facing` are set as a world pose even when there is a parent, unlike the offsets given
// to `RideCamera`, which are local.
GameObject* Placed(const std::string& name, GameObject* parent, const Vector3& at,
                   const Quaternion& facing = Quaternion::identity(), bool active = true) {
    GameObject* go = Make(name, parent, active);
    go->transform()->SetPositionAndRotation(at, facing);
    return go;
}

/// A trigger box off the casts' layers, so shots and the drive ability's look see through it.
engine::BoxCollider* TriggerBox(GameObject* go, const Vector3& size, const Vector3& centre) {
    go->SetLayer(Layers::kIgnoreRaycast);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(true);
    return box;
}

// The centre is raised by half the height so that the box stands on the object's origin: a
// locomotive 3.2 metres high gets its centre at 1.6 and reaches down to 0.
engine::BoxCollider* SolidBox(GameObject* go, const Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, size.y / 2, 0.0f});
    return box;
}

/// A body moved by its animation or its railroad, not by physics.
void Carried(GameObject* go, const Vector3& size) {
    // Kinematic, so gravity and collisions do not push the body off the path it is given, while it
    // still takes part in contacts with others.
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    SolidBox(go, size);
}

// The camera's object is made inactive, so building a ride does not change the view. As a child of
// the moving part it is carried along without a follower.
engine::Camera* RideCamera(const std::string& name, GameObject* parent, const Vector3& local,
                           const Quaternion& facing = Quaternion::identity()) {
    GameObject* go = Make(name, parent, false);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(facing);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetDepth(-1.0f);
    return camera;
}

// The button starts hidden. Pass `call` when the operation needs an argument, as the stop buttons
// do with `false`; without it only the target and the operation's name are handed over.
GameObject* Button(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                   const std::string& operation, std::function<void()> call = nullptr) {
    GameObject* go = Make(name, parent, false);
    auto* button = go->AddComponent<engine::Button>();
    if (call)
        button->onClick().AddPersistentListener(target, operation, std::move(call));
    else
        button->onClick().AddPersistentListener(target, operation);
    return go;
}

void Label(const std::string& name, GameObject* parent, const std::string& text) {
    Make(name, parent)->AddComponent<engine::Text>()->SetText(text);
}

/// A strip of the five emojis under `parent`, named `prefix`0 to `prefix`4.
game::EmojiController* Emojis(GameObject* strip, const std::string& prefix, bool automatic) {
    // The images are appended in the order of `kEmojis`, so an index into `AllEmojis` matches the
    // number in the object's name: `TrainEmoji0` is the calm face, `TrainEmoji4` the scream. Each
    // starts hidden.
    auto* emojis = strip->AddComponent<game::EmojiController>();
    emojis->isAutomatic = automatic;
    int i = 0;
    for (const char* sprite : kEmojis) {
        GameObject* emoji = Make(prefix + std::to_string(i++), strip, false);
        emoji->AddComponent<engine::Image>()->SetSprite(sprite);
        emojis->AllEmojis.emplace_back(emoji);
    }
    return emojis;
}

// --- the train --------------------------------------------------------------------------------------

GameObject* BuildTrain(game::MGameController& gc, GameObject* world, GameObject* hud) {
    GameObject* root = Make("Train", world);
    // A loop round the fairground's north end; the station is on its south side.
    auto* track = Make("RailLoop", root)->AddComponent<kits::RailTrack>();
    // The corners make a rectangle of 38 by 40 metres, 156 metres round once the last is joined to
    // the first. Its south side lies at z 104, 5 metres from the station.
    track->points = {
        {106.0f, 0.0f, 104.0f}, {144.0f, 0.0f, 104.0f}, {144.0f, 0.0f, 144.0f}, {106.0f, 0.0f, 144.0f}};

    GameObject* engineCar = Make("Locomotive", root);
    Carried(engineCar, {2.6f, 3.2f, 8.0f});
    auto* locomotive = engineCar->AddComponent<kits::Locomotive>();
    locomotive->track = track;
    locomotive->distance = 20.0f;
    for (int i = 1; i <= 2; ++i) {
        GameObject* wagon = Make("Wagon (" + std::to_string(i) + ")", root);
        Carried(wagon, {2.6f, 3.0f, 8.0f});
        // Wagons are added in the order they are built, so wagon 1 comes before wagon 2 in the
        // locomotive's list.
        locomotive->wagons.emplace_back(wagon->transform());
    }

    auto* rail = Make("RailController", root)->AddComponent<game::RailController>();
    rail->PlayerControls = gc.playerControls;
    rail->trainController = locomotive;
    rail->TrainCamera = RideCamera("TrainCamera", engineCar, {0.0f, 3.6f, 2.0f});

    GameObject* canvas = Make("TrainCanvas", hud, false);
    Label("TrainCanvasText", canvas, "All aboard! Enjoy the ride");
    rail->TrainCanvas = canvas;
    rail->TrainEmojiController = Emojis(Make("TrainEmojis", hud, false), "TrainEmoji", true);
    // The button's callback captures a `Ref` and tests it at each press, so it does nothing when
    // there is no controller to stop.
    engine::Ref<game::RailController> ref = rail;
    rail->StopButton = Button("TrainStopButton", hud, rail, "StopTrain", [ref] {
        if (ref)
            ref->StopTrain(false);
    });
    rail->StartButton = Button("TrainStartButton", gc.playerControls, rail, "WatchRV_for_Ride");

    GameObject* entrance = Placed("TrainEntrance", root, kTrainStation);
    // The box spans z 97 to 101. Cars 2.6 metres wide on the rail at z 104 come no nearer than
    // 102.7, so a player waiting in the entrance stands clear of them.
    TriggerBox(entrance, {8.0f, 3.0f, 4.0f}, {0.0f, 1.5f, 0.0f});
    entrance->AddComponent<game::TrainStarter>()->railController = rail;
    return root;
}

// --- the roller coaster -----------------------------------------------------------------------------

/// The coaster's circuit, from the station round and back to it; carts ride its first part and
/// stop at the end of the track, a little short of where they set out.
const std::vector<Vector3> kCoasterCircuit = {
    {112.0f, 0.5f, 52.0f},  {112.0f, 0.5f, 62.0f}, {112.0f, 18.0f, 82.0f}, {118.0f, 20.0f, 92.0f},
    {134.0f, 20.0f, 92.0f}, {140.0f, 3.0f, 80.0f}, {140.0f, 9.0f, 64.0f},  {132.0f, 12.0f, 54.0f},
    {124.0f, 3.0f, 46.0f},  {116.0f, 0.5f, 42.0f}, {112.0f, 0.5f, 44.0f}};
// Metres of track left between the first cart's last position and the end of the circuit. The clip
// and the stopper both use it, so they stay together when it changes.
constexpr float kCoasterShortOfStart = 4.0f;
// Measured between cart centres. Carts are 2.4 metres long, which leaves 0.6 metres between them;
// a gap below 2.4 would make them overlap.
constexpr float kCartGap = 3.0f;
// Metres of track between two keys. Smaller steps follow the corners more closely at the cost of
// more keys.
constexpr float kKeyEvery = 2.0f;

/// The clip of the cart `behind` metres behind the first one: the same pace along the track.
engine::AnimationClip CartClip(const kits::RailTrack& circuit, float behind) {
    engine::AnimationClip clip;
    clip.wrapMode = engine::WrapMode::Once;
    // The end is the first cart's, whichever cart the clip is for; the others finish `behind`
    // metres before it.
    const float end = circuit.length() - kCoasterShortOfStart;
    float time = 0.0f;
    for (float s = 0.0f;; s += kKeyEvery) {
        // The last step is cut short so that the final key falls exactly on `end`. The loop ends
        // after that key is added, so the stopping pose is part of the clip.
        const float at = std::min(s, end);
        // For the carts behind, the first keys ask for distances below zero, -3 and -6 at the
        // start, so the track has to accept these.
        const Vector3 along = circuit.DirectionAt(at - behind);
        clip.AddKey(time, circuit.PointAt(at - behind), Quaternion::LookRotation(along));
        if (at >= end)
            break;
        // The chain pulls the carts up slowly; they run free everywhere else.
        const float pace = circuit.DirectionAt(at).y > 0.2f ? 5.0f : 12.0f;
        // The pace is read at the first cart's place, not at this cart's, so every clip has the
        // same key times and the gap along the track holds. Two metres take 0.4 seconds on a climb
        // and about 0.17 elsewhere.
        time += kKeyEvery / pace;
    }
    return clip;
}

GameObject* BuildRollerCoaster(game::MGameController& gc, GameObject* world) {
    GameObject* root = Make("RollerCoaster", world);
    auto* circuit = Make("CoasterTrack", root)->AddComponent<kits::RailTrack>();
    circuit->points = kCoasterCircuit;

    auto* coaster = Make("RollerCoasterController", root)->AddComponent<game::RollerCoasterController>();
    coaster->PlayerControls = gc.playerControls;
    for (int i = 0; i < 3; ++i) {
        GameObject* cart = Make("Cart (" + std::to_string(i + 1) + ")", root);
        // The first cart is the one the stopper knows.
        if (i == 0)
            cart->SetTag("RollerCoaster");
        // The body must be kinematic, because the clip writes the cart's position and rotation
        // directly.
        Carried(cart, {1.6f, 1.2f, 2.4f});
        auto* animation = cart->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        animation->clip = CartClip(*circuit, kCartGap * static_cast<float>(i));
        // The animation is off until a ride, so the first pose is applied by hand. Without this
        // the carts would wait where they were made instead of in line at the station.
        animation->clip.Sample(0.0f, *cart->transform());
        animation->SetEnabled(false);
        coaster->CartAnimationComponents.emplace_back(animation);
        if (i == 0) {
            GameObject* rider = Make("CoasterPlayer", cart, false);
            rider->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
            Make("RiderModel", rider)->AddComponent<kits::Animator>();
            coaster->CoasterPlayer = rider;
            coaster->CoasterCamera = RideCamera("CoasterCamera", cart, {0.0f, 1.9f, -0.3f});
        }
    }
    coaster->StartButton = Button("RollerCoasterStartButton", gc.playerControls, coaster, "WatchRV_for_Ride");

    // The same distance at which the first cart's clip ends, so that cart comes to rest in the
    // middle of the trigger.
    const Vector3 end = circuit->PointAt(circuit->length() - kCoasterShortOfStart);
    GameObject* stopper = Placed("RollerCoasterStopper", root, end);
    TriggerBox(stopper, {3.0f, 3.0f, 2.0f}, {0.0f, 0.5f, 0.0f});
    stopper->AddComponent<game::RollerCoasterStopper>()->rollerCoasterController = coaster;

    GameObject* entrance = Placed("RollerCoasterEntrance", root, kCoasterStation);
    // The box reaches x 110.5. The track passes at x 112 and the carts are 1.6 metres wide, so
    // their side stays at 111.2, outside the entrance.
    TriggerBox(entrance, {5.0f, 3.0f, 6.0f}, {0.0f, 1.5f, 0.0f});
    entrance->AddComponent<game::RollerCoasterStarter>()->rollerCoasterController = coaster;
    return root;
}

// --- the ferris wheel -------------------------------------------------------------------------------

constexpr float kWheelRadius = 14.0f;
/// One turn at speed 1, in seconds.
constexpr float kWheelTurn = 60.0f;

void BuildFerresWheel(game::MGameController& gc, GameObject* world, GameObject* hud) {
    GameObject* root = Make("FerresWheel", world);
    // Two legs either side of the wheel, which turns between them about the east-west axis.
    for (float side : {-3.0f, 3.0f}) {
        // The legs stand at x 121 and 127. At a height of 16 metres, the radius plus 2, they end
        // level with the wheel's hub.
        GameObject* leg =
            Placed(side < 0 ? "WheelLeg (West)" : "WheelLeg (East)", root, {124.0f + side, 0.0f, 20.0f});
        leg->SetLayer(Layers::kBuildingHouses);
        SolidBox(leg, {1.0f, kWheelRadius + 2.0f, 2.0f});
    }
    // The hub is 2 metres higher than the radius, so the lowest point of the wheel stays 2 metres
    // above the ground.
    GameObject* wheel = Placed("Wheel", root, {124.0f, kWheelRadius + 2.0f, 20.0f});
    auto* animator = wheel->AddComponent<kits::Animator>();
    // Five keys at 0, 15, 30, 45 and 60 seconds turn the wheel by 90 degrees each. The quarters
    // are needed: 0 and 360 degrees are the same orientation, so two keys alone would give no
    // turn. Each key repeats the hub's local position because a key holds a position as well as a
    // rotation.
    engine::AnimationClip turn;
    for (int quarter = 0; quarter <= 4; ++quarter)
        turn.AddKey(kWheelTurn * static_cast<float>(quarter) / 4.0f, wheel->transform()->localPosition(),
                    Quaternion::Euler(90.0f * static_cast<float>(quarter), 0.0f, 0.0f));
    animator->SetMotion(std::move(turn));
    // The gondola the rider boards, at the bottom of the wheel when it stands.
    GameObject* gondola = Make("WheelGondola", wheel);
    // A child of the wheel, so it goes round with it; this offset puts it 2 metres above the
    // ground, 16 - 14, at the start of the clip.
    gondola->transform()->SetLocalPosition({0.0f, -kWheelRadius, 0.0f});

    auto* ride = Make("FerresWheelController", root)->AddComponent<game::FerresWheelController>();
    ride->PlayerControls = gc.playerControls;
    ride->WheelAnimator = animator;
    GameObject* rider = Make("WheelPlayer", gondola, false);
    Make("RiderModel", rider)->AddComponent<kits::Animator>();
    ride->WheelPlayer = rider;
    ride->WheelCamera =
        RideCamera("WheelCamera", gondola, {0.0f, 1.6f, 0.0f}, Quaternion::Euler(0.0f, -90.0f, 0.0f));

    GameObject* sliderObject = Make("WheelSlider", hud, false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The range runs from standstill to four times the normal speed, which shortens a turn from 60
    // seconds to 15. The start value of 1 matches the speed `kWheelTurn` is given for.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(4.0f);
    slider->SetValueWithoutNotify(1.0f);
    engine::Ref<game::FerresWheelController> ref = ride;
    slider->onValueChanged().AddPersistentListener(ride, "SetWheelSpeed", [ref](float speed) {
        if (ref)
            ref->SetWheelSpeed(speed);
    });
    ride->WheelSlider = slider;
    // The strip sits on the slider's panel and follows the slider, not the clock.
    ride->WheelEmojiController = Emojis(Make("WheelEmojis", sliderObject), "WheelEmoji", false);
    // Like the slider's listener, this tests the `Ref` before it calls the ride.
    ride->StopButton = Button("FerresWheelStopButton", hud, ride, "StopFerresWheel", [ref] {
        if (ref)
            ref->StopFerresWheel(false);
    });
    ride->StartButton = Button("FerresWheelStartButton", gc.playerControls, ride, "WatchRV_for_Ride");

    GameObject* entrance = Placed("FerresWheelEntrance", root, kWheelStation);
    TriggerBox(entrance, {6.0f, 3.0f, 6.0f}, {0.0f, 1.5f, 0.0f});
    entrance->AddComponent<game::FerresWheelStarter>()->ferresWheelController = ride;
}

// --- the flying horse -------------------------------------------------------------------------------

/// The horse's look below it: deep enough to find water under it high in the air.
constexpr float kWaterLookDepth = 60.0f;

// Builds the horse as one body with two forms: the standing object, which holds the physics and
// the `Pegasus` component, and a hidden child with the rider and the flight controller. Returns
// the standing object's transform, which the phone is given.
Transform* BuildPegasus(game::MGameController& gc, GameObject* world, GameObject* hud) {
    GameObject* horse = Placed("Pegasus", world, kHorseStand, Quaternion::Euler(0.0f, -90.0f, 0.0f));
    // Off the casts' layers: shots, the drive ability and the ground checks see through it.
    horse->SetLayer(Layers::kIgnoreRaycast);
    // Physics moves this body, unlike those of the train and the carts. Its rotation is frozen so
    // that a collision cannot tip the horse over.
    auto* body = horse->AddComponent<engine::Rigidbody>();
    body->SetMass(450.0f);
    body->SetFreezeRotation(true);
    SolidBox(horse, {1.2f, 1.8f, 2.6f});
    // Round the horse where it stands (the player's way up) and straight down under it.
    TriggerBox(horse, {8.0f, kWaterLookDepth + 3.0f, 8.0f},
               {0.0f, 3.0f - (kWaterLookDepth + 3.0f) / 2, 0.0f});

    auto* pegasus = horse->AddComponent<game::Pegasus>();
    pegasus->PlayerControls = gc.playerControls;
    // The horse's box is 0.6 metres wide on this side of its centre, so the rider gets down 1.6
    // metres clear of it.
    Transform* out = Make("GetOutPoint", horse)->transform();
    out->SetLocalPosition({-2.2f, 0.0f, 0.0f});
    pegasus->GetOutPoint = out;

    // The panel: the climb slider; the stick is the touch controls' own.
    GameObject* controls = Make("PegasusControls", hud, false);
    // Runs from full dive to full climb, with level flight at 0 in the middle, where it starts.
    auto* climb = Make("PegasusClimbSlider", controls)->AddComponent<engine::Slider>();
    climb->SetMinValue(-1.0f);
    climb->SetMaxValue(1.0f);
    climb->SetValueWithoutNotify(0.0f);
    Label("PegasusControlsText", controls, "Climb with the slider, fly and turn with the stick");
    pegasus->PegasusControls = controls;

    // The horse with its rider: its flight is on while it shows.
    GameObject* mounted = Make("PegasusPlayer", horse, false);
    Make("PegasusRider", mounted)->AddComponent<kits::Animator>();
    // The flight controller sits on the mounted child but drives the parent's body, so the horse,
    // its trigger and the rider move as one. Being on a hidden object, it does not run while
    // nobody rides.
    auto* flight = mounted->AddComponent<kits::FlyingHorseController>();
    flight->rigid = body;
    flight->diveValue = climb;
    flight->maxSpeed = 16.0f;
    flight->climbSpeed = 7.0f;
    flight->useDistanceLimiter = false;
    engine::Ref<game::Pegasus> ref = pegasus;
    // Take-off and landing are the controller's to detect; these two callbacks keep the flying
    // state in `Pegasus` in step with it. Dropping either would leave that state stale.
    flight->onTakeOff = [ref] {
        if (ref)
            ref->SetIsFlying(true);
    };
    flight->onLanded = [ref] {
        if (ref)
            ref->SetIsFlying(false);
    };
    pegasus->PegasusPlayer = mounted;

    // It hangs from the world because the follow component moves it. As a child of the horse it
    // would also be carried by the horse's own movement.
    GameObject* camera = Make("PegasusCamera", world, false);
    auto* follow = camera->AddComponent<kits::DroneFollowCamera>();
    follow->target = horse->transform();
    follow->distance = 9.0f;
    follow->height = 3.5f;
    follow->angle = 12.0f;
    // A higher depth draws later, so this view goes over those of the ride cameras, which are at
    // -1.
    camera->AddComponent<engine::Camera>()->SetDepth(5.0f);
    pegasus->PegasusCamera = camera;

    // Mounting is offered among the player controls and dismounting on the HUD itself, so the
    // second can stay in view while the first is hidden.
    pegasus->MountBtn = Button("MountBtn", gc.playerControls, pegasus, "TryRidePegasus");
    pegasus->DismountBtn = Button("DismountBtn", hud, pegasus, "DismountPegasus");
    return horse->transform();
}

Transform* Station(const std::string& name, GameObject* ride, const Vector3& at, float yaw) {
    return Placed(name, ride, at, Quaternion::Euler(0.0f, yaw, 0.0f))->transform();
}

}  // namespace

// Needs `playerControls`, and these need a parent, which serves as the HUD. Without the controls
// nothing is built at all; without a phone the rides still work from their entrances and only the
// links to them are left out.
void BuildOpenWorldRides(game::MGameController& gc, GameObject* world) {
    if (!gc.playerControls)
        return;
    GameObject* hud = gc.playerControls->transform()->parent()->gameObject();
    GameObject* train = BuildTrain(gc, world, hud);
    GameObject* coaster = BuildRollerCoaster(gc, world);
    BuildFerresWheel(gc, world, hud);
    Transform* horse = BuildPegasus(gc, world, hud);

    auto* phone = gc.MobilePanel ? gc.MobilePanel->GetComponent<game::MobileController>() : nullptr;
    // Past this point there is only phone wiring, so leaving here does not leave a ride half
    // built.
    if (!phone)
        return;
    // The stations reuse the positions of the entrances, so a player put at one stands inside that
    // ride's trigger. The yaw turns the player to the ride: 0 looks north to the rails, 90 looks
    // east to the coaster and the wheel.
    phone->TrainPoint = Station("TrainPoint", train, kTrainStation, 0.0f);
    phone->RollerCoasterPoint = Station("RollerCoasterPoint", coaster, kCoasterStation, 90.0f);
    // This station hangs from the world and not from its ride, because `BuildFerresWheel` returns
    // nothing to attach it to.
    phone->FerresWheelPoint = Station("FerresWheelPoint", world, kWheelStation, 90.0f);
    phone->TrainObject = train;
    phone->RollerCoasterObject = coaster;
    phone->PegasusFullObject = horse;
}

}  // namespace content
