#include "content/VehicleAddonsContent.h"

#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "flow/MapMarker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/kits/VKT_CarControllerV3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player_vehicles/FuelSystem.h"
#include "player_vehicles/GarageTrigger.h"
#include "player_vehicles/RampSpawner.h"
#include "player_vehicles/hover.h"
#include "services/AdNotAvailableToast.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

/// The ramp: 8 m of slope, 4 m wide, rising 1.5 m; its origin at the middle of its foot line.
constexpr float kRampLength = 8.0f;
constexpr float kRampWidth = 4.0f;
constexpr float kRampRise = 1.5f;
constexpr float kRampThickness = 0.3f;
/// A car's origin rides this high over the road; the ramp's foot goes a little under it.
constexpr float kRampBelowCar = 0.9f;
constexpr float kRepairSeconds = 4.0f;
const Vector3 kGarage{100.0f, 0.0f, 10.0f};
const Vector3 kHover{105.0f, 1.2f, 30.0f};

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text) {
    auto* label = Make(name, parent)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

void ButtonTo(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
              const std::string& operation) {
    Make(name, parent)->AddComponent<engine::Button>()->onClick().AddPersistentListener(target, operation);
}

engine::BoxCollider* Solid(const std::string& name, GameObject* parent, const Vector3& centre,
                           const Vector3& size, int layer) {
    auto* go = Make(name, parent);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    return box;
}

/// A slope a car drives up and leaves at speed. It is a body (kinematic, so it stays put) rather
/// than a static collider: static geometry belongs to the navigation mesh, and a ramp that comes
/// and goes must not rebuild it.
void BuildRamp(GameObject& root) {
    root.SetLayer(Layers::kProps);
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    const float angle = std::atan2(kRampRise, kRampLength);
    const float slope = std::sqrt(kRampLength * kRampLength + kRampRise * kRampRise);
    auto* deck = Make("RampDeck", &root);
    deck->SetLayer(Layers::kProps);
    // Tilted nose-up; the top face runs from the foot (z = -L/2, y = 0) to the lip (z = L/2, y = rise).
    deck->transform()->SetLocalRotation(engine::Quaternion::Euler(-angle * 57.29578f, 0.0f, 0.0f));
    deck->transform()->SetLocalPosition(
        {0.0f, kRampRise / 2 - kRampThickness / 2 * std::cos(angle), kRampThickness / 2 * std::sin(angle)});
    deck->AddComponent<engine::BoxCollider>()->SetSize({kRampWidth, kRampThickness, slope});
}

void Repair(GameObject* vehicle) {
    if (!vehicle)
        return;
    if (auto* health = vehicle->GetComponent<kits::Health>(); health && health->IsAlive())
        health->ResetMe();
    if (auto* car = vehicle->GetComponent<kits::VKT_CarControllerV3>()) {
        car->damage = 0.0f;
        car->crashCount = 0;
    }
}

void BuildFuel(GameObject* carScreen) {
    auto* holder = Make("FuelSystem", carScreen);
    auto* fuel = holder->AddComponent<game::FuelSystem>();
    GameObject* gauge = Make("FuelSytem", holder, false);
    fuel->FuelSytem = gauge;
    fuel->fuelImage = Make("fuelImage", gauge)->AddComponent<engine::Image>();
    fuel->fuelImage->SetSprite("FuelGauge");
    GameObject* panel = Make("FuelPanel", holder, false);
    fuel->FuelPanel = panel;
    Label("FuelPanelText", panel, "Out of fuel!");
    Label("FuelPriceText", panel, std::to_string(game::FuelSystem::kRefillPrice));
    ButtonTo("FuelCoinsBtn", panel, fuel, "RefillWithCoins");
    ButtonTo("FuelVideoBtn", panel, fuel, "RefillWithAD");
}

void BuildRampButton(GameObject* carScreen, GameObject* hud) {
    auto* spawner = Make("RampSpawner", carScreen)->AddComponent<game::RampSpawner>();
    spawner->rampPrefab = engine::Resources::Load(VehicleAddonsTemplates::kRamp);
    spawner->rampHeightOffset = -kRampBelowCar;
    // Whatever stands or walks: buildings, props, people, other vehicles, ramps. Not the road and
    // not the player's own vehicle or himself.
    spawner->obstacleLayers =
        (1 << 0) | (1 << Layers::kPedestrian) | (1 << Layers::kTrafficVehicle) | (1 << Layers::kEnemy) |
        (1 << Layers::kHuntingPolice) | (1 << Layers::kSmallProps) | (1 << Layers::kProps) |
        (1 << Layers::kBuildingHouses) | (1 << Layers::kDetails) | (1 << Layers::kFoliage);
    ButtonTo("RampBtn", carScreen, spawner, "TrySpawnRamp");
    GameObject* toast = Make("CanNotSpawnHereToast", hud, false);
    Label("CanNotSpawnHereText", toast, "Can't place a ramp here!");
    toast->AddComponent<game::AdNotAvailableToast>();  // hides itself after 2 s, as the ad toast does
    spawner->CanNotSpawnHereToast = toast;
}

void BuildGarage(GameObject* world, GameObject* hud) {
    // Open to the west, toward the ring road: 10 m deep, 14 m wide (room to get out beside the
    // vehicle), 4 m high.
    auto* garage = Make("Garage", world);
    garage->transform()->SetPosition(kGarage);
    garage->AddComponent<game::MapMarker>()->markerSprite = "garage";
    Solid("GarageBackWall", garage, {10.25f, 2.0f, 0.0f}, {0.5f, 4.0f, 14.5f}, Layers::kBuildingHouses);
    Solid("GarageWall (North)", garage, {5.0f, 2.0f, 7.25f}, {10.5f, 4.0f, 0.5f}, Layers::kBuildingHouses);
    Solid("GarageWall (South)", garage, {5.0f, 2.0f, -7.25f}, {10.5f, 4.0f, 0.5f}, Layers::kBuildingHouses);
    Solid("GarageRoof", garage, {5.0f, 4.25f, 0.0f}, {10.5f, 0.5f, 14.5f}, Layers::kBuildingHouses);

    GameObject* panel = Make("GaragePanel", hud, false);
    Label("GaragePanelText", panel, "Repair your vehicle in the garage?");
    GameObject* cutscene = Make("GarageCutscene", hud, false);
    Label("GarageCutsceneText", cutscene, "The mechanics are at work...");

    // Only the vehicle the player drives (tagged "Player" on its layer) meets the trigger's layer.
    engine::BoxCollider* zone =
        Solid("GarageTrigger", garage, {5.5f, 1.0f, 0.0f}, {7.0f, 2.0f, 10.0f}, Layers::kGarage);
    zone->SetIsTrigger(true);
    auto* trigger = zone->gameObject()->AddComponent<game::GarageTrigger>();
    trigger->Tag = "Player";
    trigger->GaragePanel = panel;
    trigger->Custscene = cutscene;
    ButtonTo("GarageYesBtn", panel, trigger, "Yes");
    ButtonTo("GarageNoBtn", panel, trigger, "No");

    auto* director = cutscene->AddComponent<kits::PlayableDirector>();
    director->duration = kRepairSeconds;
    engine::Ref<game::GarageTrigger> owner = trigger;
    engine::Ref<GameObject> shown = cutscene;
    director->SetEndBinding([owner, shown] {
        if (owner)
            Repair(owner->TriggerCar);
        if (shown)
            shown->SetActive(false);
    });
}

void BuildHover(GameObject* world) {
    auto* craft = Make("HoverCraft", world, false);
    craft->SetLayer(Layers::kProps);
    craft->transform()->SetPosition(kHover);
    craft->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 0.4f, 3.0f});
    auto* body = craft->AddComponent<engine::Rigidbody>();
    body->SetMass(100.0f);
    body->SetDrag(1.5f);
    body->SetAngularDrag(3.0f);
    auto* floater = craft->AddComponent<game::hover>();
    const Vector3 corners[] = {
        {-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
    for (std::size_t i = 0; i < 4; ++i) {
        Transform* anchor = Make("Anchor (" + std::to_string(i + 1) + ")", craft)->transform();
        anchor->SetLocalPosition(corners[i]);
        floater->anchors[i] = anchor;
    }
    craft->SetActive(true);
}

}  // namespace

void RegisterVehicleAddonsContent() {
    engine::Resources::Register(VehicleAddonsTemplates::kRamp, BuildRamp);
}

void BuildOpenWorldVehicleAddons(game::MGameController& gc, GameObject* world) {
    GameObject* hud = gc.playerControls ? gc.playerControls->transform()->parent()->gameObject() : nullptr;
    if (gc.carController) {
        BuildFuel(gc.carController);
        BuildRampButton(gc.carController, hud);
    }
    BuildGarage(world, hud);
    BuildHover(world);
}

}  // namespace content
