#include "content/PetContent.h"

#include <string>

#include "content/Layers.h"
#include "content/MainMenuPanels.h"
#include "content/SceneBuild.h"
#include "flow/A_MMainMenu.h"
#include "flow/MGameController.h"
#include "missions_npc/DogController.h"
#include "missions_npc/Pet.h"
#include "missions_npc/PetManager.h"
#include "missions_npc/PetSelectionUI.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;

constexpr const char* kWhistle = "PetWhistle";
/// Price in coins and videos needed, in roster order (the first pet is free).
constexpr int kPrices[PetTemplates::kCount] = {0, 1500, 3000, 5000};
constexpr int kVideos[PetTemplates::kCount] = {1, 2, 3, 5};
/// Where the pet starts: at the player's left as he stands at the spawn point facing east.
const engine::Vector3 kPetStart{12.0f, 0.5f, -28.0f};

/// A pet model: its feet half a metre below the companion, which keeps that high over the player's
/// feet; the mouth in front of the head.
void BuildPetModel(GameObject& root, float size) {
    root.transform()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto* pet = root.AddComponent<game::Pet>();
    auto* model = Make("Model", root.transform());
    model->transform()->SetLocalScale({size, size, size});
    pet->animator = model->AddComponent<kits::Animator>();
    auto* mouth = Make("MouthPosition", root.transform());
    mouth->transform()->SetLocalPosition({0.0f, 0.45f * size, 0.5f * size});
    pet->MouthPosition = mouth->transform();
}

/// A ball: off the casts' layer, so the player walks through it and aims past it; it bounces off
/// the ground and walls and rolls to a stop.
void BuildBall(GameObject& root, float radius, float mass) {
    root.SetLayer(Layers::kIgnoreRaycast);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetDrag(1.5f);
    body->SetAngularDrag(1.5f);
    // Ten metres a second as it lands: swept, so it cannot skip through a kerb or a wall.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
}

}  // namespace

void RegisterPetContent() {
    engine::AudioClips::Register(kWhistle, 0.8f);
    const float sizes[PetTemplates::kCount] = {0.8f, 0.6f, 1.0f, 1.2f};
    for (int i = 0; i < PetTemplates::kCount; ++i) {
        const float size = sizes[i];
        engine::Resources::Register(PetTemplates::kModels[i],
                                    [size](GameObject& root) { BuildPetModel(root, size); });
    }
    engine::Resources::Register(PetTemplates::kTennisBall,
                                [](GameObject& root) { BuildBall(root, 0.1f, 0.06f); });
    engine::Resources::Register(PetTemplates::kYarnBall,
                                [](GameObject& root) { BuildBall(root, 0.12f, 0.05f); });
}

void BuildMenuPetShop(MenuBuild& b) {
    auto* manager = Make("PetManager")->AddComponent<game::PetManager>();
    for (int i = 0; i < PetTemplates::kCount; ++i) {
        manager->pets.push_back(game::PetData{.id = PetTemplates::kIds[i],
                                              .prefab = engine::Resources::Load(PetTemplates::kModels[i]),
                                              .price = kPrices[i],
                                              .rvNeeded = kVideos[i]});
    }

    // The shop starts hidden: its script wakes with its buttons wired when the shop is first opened.
    auto* shop = Make("PetShop", b.canvas, false);
    auto* ui = shop->AddComponent<game::PetSelectionUI>();
    ui->prevButton = MakeButton("prevButton", shop);
    ui->nextButton = MakeButton("nextButton", shop);
    ui->actionButton = MakeButton("actionButton", shop);
    ui->MoneyIcon = Make("MoneyIcon", ui->actionButton->gameObject());
    Make("actionButtonText", ui->actionButton->gameObject())->AddComponent<engine::Text>();
    ui->rvButton = MakeButton("rvButton", shop);
    ui->rvCountText = Make("rvCountText", ui->rvButton->gameObject())->AddComponent<engine::Text>();
    ui->nameText = Make("nameText", shop)->AddComponent<engine::Text>();
    ui->previewContainer = Make("previewContainer", shop)->transform();

    auto* back = MakeButton("PetShopBackButton", shop, b.menu, "BackButtonAudio");
    BindShow(back, b.menu, shop, false);
    if (b.mainScreen) {
        BindShow(back, b.menu, b.mainScreen, true);
        auto* open = MakeButton("PetsButton", b.mainScreen, b.menu, "NextButtonAudio");
        BindShow(open, b.menu, b.mainScreen, false);
        BindShow(open, b.menu, shop, true);
    }
}

void BuildOpenWorldPet(game::MGameController& gc, GameObject* world) {
    // Wired while switched off, so it wakes with its button and templates in place.
    auto* companion = Make("DogController", world, false);
    companion->transform()->SetPosition(kPetStart);
    auto* whistle = companion->AddComponent<engine::AudioSource>();
    whistle->SetPlayOnAwake(false);
    whistle->SetClip(engine::AudioClips::Get(kWhistle));
    auto* dog = companion->AddComponent<game::DogController>();
    for (const char* model : PetTemplates::kModels)
        dog->pets.push_back(engine::Resources::Load(model));
    // The cat plays with yarn; the others with the tennis ball.
    dog->ballPrefabs = {engine::Resources::Load(PetTemplates::kTennisBall),
                        engine::Resources::Load(PetTemplates::kYarnBall)};
    if (gc.playerControls) {
        dog->fetchButton = Make("fetchButton", gc.playerControls)->AddComponent<engine::Button>();
        dog->AdText = Make("AdText", dog->fetchButton->gameObject())->AddComponent<engine::Text>();
    }
    companion->SetActive(true);
}

}  // namespace content
