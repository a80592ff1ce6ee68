#include "content/Templates.h"

#include "content/Layers.h"
#include "content/OpenWorldOnFoot.h"
#include "content/OpenWorldTraffic.h"
#include "content/PetContent.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/PlayerHealth.h"
#include "flow/ScreenIndicator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/kits/AttributeManager.h"
#include "platform/kits/Health.h"
#include "platform/kits/MinimapCamera.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_vehicles/HitVFXDeActivate.h"
#include "player_vehicles/MuzzleFlashDeActivate.h"
#include "player_vehicles/ProjectileMoveScript.h"

namespace content {

namespace {

using engine::GameObject;

void BuildCharacter(GameObject& root) {
    root.SetTag("Player");
    root.SetLayer(Layers::kPlayer);
    root.AddComponent<kits::Health>();
    root.AddComponent<kits::AttributeManager>();
    Make("Model", root.transform());
    Make("MinimapCamera", root.transform())->AddComponent<kits::MinimapCamera>();
    AddCharacterController(root);
    // The walkers of the crowd step round him; he gives way to nobody.
    auto* presence = root.AddComponent<engine::NavMeshObstacle>();
    presence->carving = false;
    presence->center = {0.0f, 0.9f, 0.0f};
    presence->size = {0.7f, 1.8f, 0.7f};
    AddOnFootParts(root);
    // The pet's ball leaves his right hand, clear of his own collider.
    auto* ballPoint = Make("BallPoint", root.transform());
    ballPoint->transform()->SetLocalPosition({0.45f, 1.4f, 0.45f});
    root.AddComponent<game::PlayerHealth>()->BallPoint = ballPoint;
    // Where the phone delivers: cars, bikes, the tank and the jetpack just ahead on the right, a
    // helicopter further out.
    Make("SpawnPoint1", root.transform())->transform()->SetLocalPosition({3.0f, 0.6f, 1.0f});
    Make("SpawnPoint2", root.transform())->transform()->SetLocalPosition({7.0f, 0.05f, 3.0f});
}

// The seated driver model stays hidden until a car drive source shows it.
void BuildCarDriver(GameObject& root) {
    root.SetActive(false);
    Make("Model", root.transform());
    AddCarDriverModel(root);
}

void BuildScreenIndicator(GameObject& root) {
    // Inactive so the controller hands it camera and target before it first runs.
    root.SetActive(false);
    engine::RectTransform::Of(&root);
    auto* indicator = root.AddComponent<game::ScreenIndicator>();
    Make("Arrow", root.transform())->AddComponent<engine::Image>()->SetSprite("IndicatorArrow");
    indicator->distanceText = Make("distanceText", root.transform())->AddComponent<engine::Text>();
}

}  // namespace

void BuildRocket(GameObject& root) {
    // Off the casts' layers, so a rocket in flight is never a launcher's target.
    root.SetLayer(Layers::kIgnoreRaycast);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(5.0f);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    // 2 m a physics step: swept, so it cannot pass through a wall between two steps.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    root.AddComponent<game::ProjectileMoveScript>()->rigidbody = body;
    Make("Particles", root.transform());
}

void BuildRocketHit(GameObject& root) {
    root.AddComponent<game::HitVFXDeActivate>();
    Make("Particles", root.transform());
}

void BuildRocketMuzzle(GameObject& root) {
    root.AddComponent<game::MuzzleFlashDeActivate>();
    Make("Particles", root.transform());
}

void RegisterTemplates() {
    using engine::Resources;
    Resources::Register(TemplateNames::kVevur, BuildCharacter);
    Resources::Register(TemplateNames::kVoriRuze, BuildCharacter);
    Resources::Register(TemplateNames::kVevurCarDriver, BuildCarDriver);
    Resources::Register(TemplateNames::kVoriRuzeCarDriver, BuildCarDriver);
    Resources::Register(TemplateNames::kScreenIndicator, BuildScreenIndicator);
    Resources::Register(TemplateNames::kRedRocket, BuildRocket);
    Resources::Register(TemplateNames::kRedRocketHit, BuildRocketHit);
    Resources::Register(TemplateNames::kRedRocketMuzzle, BuildRocketMuzzle);
    RegisterTrafficTemplates();
    RegisterPetContent();
}

}  // namespace content
