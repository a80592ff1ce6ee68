/*
 * Builds the open-world showroom where the player sells a vehicle, and supplies the sale records
 * and character models that go with it. BuildOpenWorldShowroom creates a ShowRoomData and a
 * ShowRoom, and the helpers fill them with places, a timeline, panels and a fader. From then on
 * control arrives through listeners: the parking trigger calls Interection, the buttons call Sell,
 * back or ContinueAfterSelleing, and a timeline signal calls succefulDeal. These listeners name
 * their operation in a string, so a renamed operation has to be changed here too.
 */
#include "content/ShowroomContent.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "content/Templates.h"
#include "flow/MGameController.h"
#include "flow/MapMarker.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player_vehicles/CarInfo.h"
#include "player_vehicles/CarSpecs.h"
#include "player_vehicles/EnableHandler.h"
#include "player_vehicles/ScreenFader.h"
#include "player_vehicles/ShowRoom.h"
#include "player_vehicles/ShowRoomData.h"
#include "player_vehicles/TriggerDetactor.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::ShowRoom;

// The hall: from x 37.5 to 50.5 and z -51.5 to -41.5, clear of the block's pavement loop (x 53,
// z -53), the pond and the parked car's way east along z = -24; open to the north.
constexpr float kHallX = 44.0f;
constexpr float kHallFront = -41.5f;
constexpr float kHallBack = -51.5f;
/// The parking spot, in front of the hall's east half (a car parked at the car spawn point west of
/// it leaves room to drive on).
const Vector3 kSpot{47.0f, 0.0f, -36.5f};
/// The cut-scene's timing: the player model walks to the copy, hands over the keys, the deal.
constexpr float kCutsceneLength = 6.0f;
// Lies after the HandOverKeys clip starts at 3 s and before the timeline's end at 6 s, so the deal
// comes while the cut-scene is still running.
constexpr float kDealAt = 4.0f;
// Names the track in the timeline and goes into ShowRoomData as trackName, so both sides use the
// same text.
constexpr const char* kTrack = "PlayerModel";

// Fills CarSpecs by position, so the values have to keep the order of its fields. The leading
// numbers run from 1 to 7 without repeats; a new model needs its own number and its own case.
game::CarSpecs Record(SaleModel model) {
    switch (model) {
        case SaleModel::CityCar:
            return {1, "City Runner", "140 hp", "210 Nm", "Disc", "Used, clean", 4000};
        case SaleModel::SportsCar:
            return {2, "Sports Coupe", "320 hp", "450 Nm", "Ventilated disc", "Like new", 5000};
        case SaleModel::Motorbike:
            return {3, "Street Bike", "95 hp", "90 Nm", "Dual disc", "Used", 3500};
        case SaleModel::Sedan:
            return {4, "Family Sedan", "150 hp", "250 Nm", "Disc", "Worn", 3000};
        case SaleModel::Hatchback:
            return {5, "Hatchback", "110 hp", "180 Nm", "Disc and drum", "Worn", 2500};
        case SaleModel::Van:
            return {6, "Delivery Van", "130 hp", "300 Nm", "Drum", "Battered", 2000};
        case SaleModel::TrafficBike:
            return {7, "Scooter", "15 hp", "20 Nm", "Drum", "Scratched", 1500};
    }
    // Reached only with a value outside the enumerators; the result is then an empty record.
    return {};
}

// The position is set in world space after parenting, so callers pass hall coordinates whatever
// the parent is.
Transform* Point(const std::string& name, GameObject* parent, const Vector3& at, float yaw) {
    Transform* t = Make(name, parent)->transform();
    t->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return t;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text = {}) {
    auto* label = Make(name, parent)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// The operation is passed as text, so the compiler does not check that the showroom has it.
void ButtonTo(const std::string& name, GameObject* parent, ShowRoom* showroom, const std::string& operation) {
    Make(name, parent)->AddComponent<engine::Button>()->onClick().AddPersistentListener(showroom, operation);
}

void BuildShowroomModel(GameObject& root) {
    root.AddComponent<kits::Animator>();
    Make("Model", root.transform());
}

// Fills the place fields and SuccefulDealEffect of `data`; the timeline fields are left to
// BuildCutscene.
void BuildHall(GameObject* root, game::ShowRoomData& data) {
    // An open forecourt with its display slots, no walls: a solid hall would cut the walkable surface
    // into strips the way-finding sends walkers round along its walls.
    GameObject* hall = Make("ShowroomHall", root);
    // Midway between front and back: (-41.5 + -51.5) / 2 = -46.5.
    hall->transform()->SetPosition({kHallX, 0.0f, (kHallFront + kHallBack) / 2});
    hall->AddComponent<game::MapMarker>()->markerSprite = "showroom";

    // The copies face the open front: the cut-scene's in the middle, the garage's along the back.
    data.carspawnPosition = Point("CarSpawnPosition", root, {kHallX, 0.0f, -44.5f}, 0.0f);
    // Stands three units west of the copy and is turned by 90 degrees to face east, towards it.
    data.playerpawnPosition = Point("PlayerPawnPosition", root, {kHallX - 3.0f, 0.0f, -43.5f}, 90.0f);
    GameObject* slots = Make("GarageSlots", root);
    // The slots are four units apart and centred on the hall: x 40, 44 and 48, named 1 to 3. Their
    // order in Ingarageposition follows the loop.
    for (int i = 0; i < 3; ++i)
        data.Ingarageposition.emplace_back(Point("GarageSlot (" + std::to_string(i + 1) + ")", slots,
                                                 {kHallX - 4.0f + 4.0f * static_cast<float>(i), 0.0f, -48.7f},
                                                 0.0f));
    // Hidden at first, and placed two units above the cut-scene copy's spot.
    GameObject* effect = Make("SuccefulDealEffect", root, false);
    effect->transform()->SetPosition({kHallX, 2.0f, -44.5f});
    effect->AddComponent<engine::ParticleSystem>();
    data.SuccefulDealEffect = effect;
}

// The scene object starts hidden, and the dialogue canvas hangs under it, so the two show and hide
// together. Needs the ShowRoom to exist already, because the deal signal calls it.
void BuildCutscene(GameObject* root, game::ShowRoomData& data, ShowRoom* showroom) {
    GameObject* scene = Make("CutsceneData", root, false);
    auto* timeline = scene->AddComponent<kits::PlayableDirector>();
    timeline->duration = kCutsceneLength;
    timeline->AddAnimationTrack(kTrack, {{0.0f, "Idle"}, {1.0f, "WalkToCar"}, {3.0f, "HandOverKeys"}});
    // The signal keeps a Ref rather than the raw pointer and tests it when it fires, since that
    // happens long after this function has returned.
    engine::Ref<ShowRoom> sale = showroom;
    timeline->AddSignal(kDealAt, [sale] {
        if (sale)
            sale->succefulDeal();
    });
    data.CutsceneData = scene;
    data.playabledirector = timeline;
    data.trackName = kTrack;
    GameObject* canvas = Make("CutsceneCanvas", scene);
    canvas->AddComponent<engine::Canvas>();
    data.PlayerDialouge = Label("PlayerDialouge", canvas);
}

// Builds the sale's panels hidden and hands them to the ShowRoom, which has to exist first because
// the buttons are bound to it.
void BuildPanels(game::MGameController& gc, ShowRoom* showroom) {
    GameObject* canvas = MakeRoot("ShowroomCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);

    GameObject* welcome = Make("Welcomepanel", canvas, false);
    Label("WelcomeText", welcome, "Welcome to the showroom! Sell this vehicle?");
    ButtonTo("SellBtn", welcome, showroom, "Sell");
    ButtonTo("DeclineBtn", welcome, showroom, "back");
    showroom->Welcomepanel = welcome;

    GameObject* deal = Make("SuccefulDeal", canvas, false);
    Label("DealText", deal, "Deal done!");
    showroom->Name = Label("Name", deal);
    showroom->power = Label("power", deal);
    showroom->Torque = Label("Torque", deal);
    showroom->Brakes = Label("Brakes", deal);
    showroom->CurrentCondition = Label("CurrentCondition", deal);
    showroom->Price = Label("Price", deal);
    ButtonTo("ContinueBtn", deal, showroom, "ContinueAfterSelleing");
    // The cut-scene holds on the deal until the player carries on.
    auto* hold = deal->AddComponent<game::EnableHandler>();
    // Pause and Resume are tied to the panel's own state, so whatever hides the panel also
    // resumes, not just the continue button.
    hold->onEnable.AddPersistentListener(showroom, "Pause");
    hold->onDisable.AddPersistentListener(showroom, "Resume");
    showroom->SuccefulDeal = deal;

    GameObject* message = Make("MessagePopUp", canvas, false);
    Label("MessageText", message, "Drive a car or a bike onto the spot to sell it.");
    showroom->MessagePopUp = message;

    GameObject* faderObject = Make("ScreenFader", canvas);
    auto* fader = faderObject->AddComponent<game::ScreenFader>();
    // The fader object stays active while its image starts hidden. The image is fully transparent
    // and takes no raycasts, so it does not catch clicks meant for the panels.
    GameObject* image = Make("FadeImg", faderObject, false);
    auto* fade = image->AddComponent<engine::Image>();
    fade->SetColor(engine::Color::clear());
    fade->SetRaycastTarget(false);
    fader->FadeImg = fade;
    showroom->Fader = faderObject;

    // The HUD is taken as the parent of playerControls, so playerControls needs a parent when it
    // is set. Without playerControls, MainCanvas stays null and GameData gets no entry.
    GameObject* hud = gc.playerControls ? gc.playerControls->transform()->parent()->gameObject() : nullptr;
    showroom->MainCanvas = hud;
    if (hud)
        showroom->GameData.emplace_back(hud);
}

}  // namespace

void AddCarInfo(GameObject& root, SaleModel model) {
    root.AddComponent<game::CarInfo>()->carSpecs = std::make_shared<const game::CarSpecs>(Record(model));
}

void RegisterShowroomContent() {
    for (const char* character : {TemplateNames::kVevur, TemplateNames::kVoriRuze})
        engine::Resources::Register(std::string(character) + "_showroom", BuildShowroomModel);
}

// The order matters: the ShowRoomData comes first because the hall and the cut-scene write into
// it, and the ShowRoom comes before the cut-scene and the panels because they bind to it.
void BuildOpenWorldShowroom(game::MGameController& gc, GameObject* world) {
    GameObject* root = Make("Showroom", world);
    auto* data = root->AddComponent<game::ShowRoomData>();
    BuildHall(root, *data);

    auto* showroom = Make("ShowRoom", root)->AddComponent<ShowRoom>();
    showroom->DialougeText = "Here are the keys of my";
    showroom->showroomdata = data;
    BuildCutscene(root, *data, showroom);
    BuildPanels(gc, showroom);

    // Looks south at the open front, tilted 15 degrees down. The copy at z -44.5 is 11.5 units
    // away, where the line of sight has dropped about 3.1 from 3.5, to roughly 0.4 above the
    // ground.
    GameObject* camera = Make("ShowroomCamera", root, false);
    camera->transform()->SetPositionAndRotation({kHallX, 3.5f, -33.0f},
                                                engine::Quaternion::Euler(15.0f, 180.0f, 0.0f));
    camera->AddComponent<engine::Camera>();
    showroom->Camera = camera;

    GameObject* spot = Make("ParkingSpot", root);
    // Keeps the trigger box out of ordinary raycasts.
    spot->SetLayer(Layers::kIgnoreRaycast);
    spot->transform()->SetPosition(kSpot);
    auto* trigger = spot->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({4.0f, 2.5f, 6.0f});
    // Half the height of 2.5, so the box stands on the ground. Around kSpot it covers x 45 to 49
    // and z -39.5 to -33.5.
    trigger->SetCenter({0.0f, 1.25f, 0.0f});
    auto* detector = spot->AddComponent<game::TriggerDetactor>();
    detector->TriggerCollider = trigger;
    detector->showroomdata = data;
    detector->onTriggerEnter.AddPersistentListener(showroom, "Interection");
}

}  // namespace content
