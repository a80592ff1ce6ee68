#pragma once

// A small world for the launchers: flat ground, the scene controller with its rocket, hit and muzzle
// templates and pools (one idle rocket, as the game's content builds them), the car and drone
// cameras looking down +z from behind the origin, the hub's fire point and the target indicator.

#include <string>

#include "content/Templates.h"
#include "flow/MGameController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace rockettest {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class RocketTest : public GameTest {
protected:
    RocketTest() {
        engine::Resources::Register(content::TemplateNames::kRedRocket, content::BuildRocket);
        engine::Resources::Register(content::TemplateNames::kRedRocketHit, content::BuildRocketHit);
        engine::Resources::Register(content::TemplateNames::kRedRocketMuzzle, content::BuildRocketMuzzle);
        auto* ground = GameObject::Create("Ground");
        ground->SetTag("Ground");
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({2000, 1, 2000});
        box->SetCenter({0, -0.5f, 0});

        gc = GameObject::Create("MGameController")->AddComponent<game::MGameController>();
        gc->rocketPrefabe = engine::Resources::Load(content::TemplateNames::kRedRocket);
        gc->redRocketHitPrefab = engine::Resources::Load(content::TemplateNames::kRedRocketHit);
        gc->redRocketMuzzlePrefab = engine::Resources::Load(content::TemplateNames::kRedRocketMuzzle);
        gc->redRocketObjectPool = Pool("redRocketObjectPool", content::BuildRocket);
        gc->hitPrefabObjectPool = Pool("hitPrefabObjectPool", content::BuildRocketHit);
        gc->muzzlePrefabObjectPool = Pool("muzzlePrefabObjectPool", content::BuildRocketMuzzle);
        gc->Camera_Car = ViewCamera("Camera_Car");
        gc->drone_Camera = ViewCamera("drone_Camera");
        gc->firePoint = GameObject::Create("firePoint")->transform();
        gc->firePoint->SetPosition({0, 1, 0});
        gc->fireRotation = GameObject::Create("fireRotation")->transform();
        gc->orgionalFireRotation = GameObject::Create("orgionalFireRotation")->transform();
        gc->enemyIdicator = engine::RectTransform::Of(GameObject::Create("enemyIdicator"));
        gc->enemyIdicator->gameObject()->SetActive(false);
        gc->threshold = 1.5f;
    }

    Transform* Pool(const std::string& name, void (*build)(GameObject&)) {
        auto* pool = GameObject::Create(name)->transform();
        auto* idle = GameObject::Create(name + " item", pool);
        idle->SetActive(false);
        build(*idle);
        return pool;
    }
    engine::Camera* ViewCamera(const std::string& name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 3, -10});
        return go->AddComponent<engine::Camera>();
    }
    /// A box target `size` across whose origin stands at `origin` while its collider sits at `boxAt`
    /// (so the angle to its origin and where the cast meets it can differ).
    GameObject* Target(const std::string& tag, const Vector3& origin, const Vector3& boxAt,
                       float size = 2.0f) {
        auto* go = GameObject::Create("Target" + std::to_string(++targets_));
        go->SetTag(tag);
        go->transform()->SetPosition(origin);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({size, size, size});
        box->SetCenter(boxAt - origin + Vector3{0, size / 2, 0});
        return go;
    }
    [[nodiscard]] bool IndicatorShown() const { return gc->enemyIdicator->gameObject()->activeSelf(); }

    game::MGameController* gc = nullptr;

private:
    int targets_ = 0;
};

}  // namespace rockettest
