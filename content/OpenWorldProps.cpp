/*
 * Places the small street props and gives the pond its moving surface. Each prop is a game object
 * with a textured renderer and a behaviour component that does the work at run time, so the code
 * here only sets positions, sizes and references. It runs after the on-foot pieces, because the
 * pond it decorates is made there and found by name.
 */
#include "content/OpenWorldProps.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/SceneBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/Animationtexture.h"
#include "player_vehicles/RigidObject.h"
#include "player_vehicles/ToggleActiveState.h"
#include "player_vehicles/WaterTrigger_sk.h"
#include "player_vehicles/WaterfallUVScroller.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Makes a new material on each call, so scrolling or changing one prop's texture leaves the others
// as they are.
engine::Renderer* Textured(GameObject* go, const std::string& texture) {
    auto material = std::make_shared<engine::Material>();
    material->name = texture;
    material->SetTexture("_MainTex", texture);
    auto* renderer = go->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

/// A light street prop standing on the ground at `at`, knocked over by the player and the traffic.
void KnockOver(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& size,
               float kg) {
    GameObject* prop = Make(name, parent);
    prop->SetLayer(Layers::kSmallProps);
    prop->transform()->SetPosition(at);
    auto* box = prop->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Positions are at ground level, so the box is raised by half its height: the cone's 0.7 puts
    // the centre at 0.35 and the bottom at 0.
    box->SetCenter({0.0f, size.y / 2.0f, 0.0f});
    prop->AddComponent<engine::Rigidbody>()->SetMass(kg);
    prop->AddComponent<game::RigidObject>();
    // The prop's name doubles as its texture's name, so renaming a prop changes its look as well.
    Textured(Make("Model", prop), name);
}

}  // namespace

void BuildOpenWorldProps(GameObject* world) {
    GameObject* props = Make("StreetProps", world);
    // Clear of the parked car's way east along z = -24 and of the walk from the spawn to the north pavement.
    KnockOver("StreetBin", props, {34.0f, 0.0f, -20.0f}, {0.6f, 1.0f, 0.6f}, 20.0f);
    KnockOver("TrafficCone", props, {36.0f, 0.0f, -19.0f}, {0.4f, 0.7f, 0.4f}, 15.0f);

    GameObject* lamp = Make("StreetLamp", props);
    lamp->transform()->SetPosition({40.0f, 0.0f, -20.0f});
    // The light is an object of its own, apart from the trigger that toggles it. If the trigger
    // were on the light, switching it off would switch off the trigger too.
    GameObject* light = Make("StreetLampLight", lamp);
    light->transform()->SetLocalPosition({0.0f, 4.0f, 0.0f});
    Textured(light, "LampGlow");
    GameObject* arrival = Make("StreetLampTrigger", lamp);
    auto* area = arrival->AddComponent<engine::BoxCollider>();
    // Covers 3 to each side of the lamp: x 37 to 43 and z -23 to -17.
    area->SetSize({6.0f, 2.0f, 6.0f});
    area->SetCenter({0.0f, 1.0f, 0.0f});
    area->SetIsTrigger(true);
    arrival->AddComponent<game::ToggleActiveState>()->targetObject = light;

    GameObject* arrow = Make("ArrowSign", props);
    arrow->transform()->SetPosition({30.0f, 2.5f, -8.0f});
    Textured(arrow, "ArrowStripes");
    arrow->AddComponent<game::Animationtexture>();

    // The pond keeps its volume on and its surface running.
    engine::Transform* pond = world->transform()->Find("Water (1)");
    if (!pond)
        return;
    pond->gameObject()->AddComponent<game::WaterTrigger_sk>();
    GameObject* surface = Make("PondSurface", pond);
    Textured(surface, "WaterRipples");
    auto* scroller = surface->AddComponent<game::WaterfallUVScroller>();
    scroller->speedX = 0.02f;
    scroller->speedY = 0.05f;
}

}  // namespace content
