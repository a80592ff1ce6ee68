/*
 * Checks two small scene helpers: a camera that bobs above a given place while it faces a target,
 * and a trigger zone that hides a map marker. Both tests build their objects by hand, let time run
 * and read positions or active states. The camera is driven by a tween bound to its transform, the
 * marker by physics contacts.
 */
#include "missions_npc/DestoryMapMarker.h"
#include "missions_npc/MObjectiveCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST_F(GameTest, TheObjectiveCameraJumpsToItsPlaceBobsToItsHeightAndStopsWhenDisabled) {
    auto* place = GameObject::Create("camPosition");
    place->transform()->SetPosition({5, 2, 5});
    auto* target = GameObject::Create("target");
    target->transform()->SetPosition({5, 0, 15});
    auto* go = GameObject::Create("ObjectiveCamera");
    // Kept inactive while it is wired, so that enabling it finds both the place and the target
    // set.
    go->SetActive(false);
    auto* camera = go->AddComponent<game::MObjectiveCamera>();
    camera->camPosition = place->transform();
    camera->target = target->transform();
    go->SetActive(true);
    EXPECT_EQ(go->transform()->position(), (Vector3{5, 2, 5}));
    // Five seconds take the camera from height 2 to 10, the next five bring it back to 2.
    Advance(5.0f);
    EXPECT_NEAR(go->transform()->position().y, 10.0f, 0.05f) << "up to upValue over `time`";
    EXPECT_GT(go->transform()->forward().z, 0.0f) << "looking at the target";
    Advance(5.0f);
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 0.05f) << "and back";
    go->SetActive(false);
    // A tween left behind would go on moving a disabled camera.
    EXPECT_EQ(kits::Tween::CountOf(go->transform()), 0);
}

TEST_F(GameTest, TheLargeMapMarkerHidesOnlyWhenTheParkingPointArrives) {
    auto* zone = GameObject::Create("Zone");
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->SetSize({4, 4, 4});
    trigger->SetIsTrigger(true);
    auto* marker = zone->AddComponent<game::DestoryMapMarker>();
    marker->LargeMapmarker = GameObject::Create("LargeMapmarker");

    // Each visitor starts 20 m out, well beyond the zone's 2 m half-width, and a frame runs there
    // first; moving it inside afterwards makes a real entry for the trigger to report.
    auto arrive = [](const char* tag, float x) {
        auto* car = GameObject::Create(tag);
        car->SetTag(tag);
        car->transform()->SetPosition({x, 0, 0});
        car->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return car;
    };
    GameObject* other = arrive("Player", 20);
    Frame();
    other->transform()->SetPosition({0, 0, 0});
    Advance(0.1f);
    EXPECT_TRUE(marker->LargeMapmarker->activeSelf()) << "a player is no parking point";

    GameObject* parking = arrive("ParkingPoint", 20);
    Frame();
    parking->transform()->SetPosition({0.5f, 0, 0});
    Advance(0.1f);
    EXPECT_FALSE(marker->LargeMapmarker->activeSelf());
}

}  // namespace
