/*
 * Follows one traffic sedan through a whole handover: the player takes it from its spawner slot,
 * drives it, leaves it, walks out of range, and the spawner gets it back in the same slot. The
 * car, its drive source, its AI and its slot number are fetched once at the start and used to the
 * end, because the same object is switched off and reused. Each stage depends on the state the one
 * before it left, so the steps cannot be reordered.
 */
#include <cmath>
#include "content/OpenWorldTraffic.h"
#include "missions_npc/MTrafficDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Drive.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/kits/VKT_InputManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"
#include "player_vehicles/VKTDriveSource.h"
#include "tests/missions_npc/TrafficWorld.h"

using namespace engine;
using game::VKTDriveSource;
using kits::Drive;

namespace {

class TrafficCarBoarding : public TrafficWorld {
protected:
    static Transform* character() { return gc().player; }
    static Drive* drive() { return character()->gameObject()->GetComponent<Drive>(); }
    // Returns false without running a frame if the button is missing or refuses the press. An
    // accepted press gets one frame, so callers can check its effects straight away.
    static bool TapAction() {
        Button* button = UIQuery::FindButton("ActionBtn");
        if (!button || !button->Press())
            return false;
        Frame();
        return true;
    }
    // Steps 1/60 s at a time and gives up after the given seconds, about 300 frames by default. It
    // does not tell which of the two ended the loop, so callers check the state themselves.
    static void RunWhile(const std::function<bool()>& condition, float seconds = 5.0f) {
        for (float t = 0; t < seconds && condition(); t += 1.0f / 60.0f)
            Frame();
    }
};

TEST_F(TrafficCarBoarding, TakingACarEmptiesItsSlotAndThrowsOutItsOccupantAndBeyondFiftyMetresItGoesBack) {
    UntilTrafficRuns();
    GameObject* car = Driving(content::TrafficTemplateNames::kSedan);
    ASSERT_NE(car, nullptr);
    auto* source = car->GetComponent<VKTDriveSource>();
    const int slot = car->GetComponent<game::A_CarIndex>()->myIndex;
    auto* ai = car->GetComponent<kits::TrafficAI>();
    ASSERT_EQ(spawner().GetCar(slot), ai);
    // Held separately because the source forgets its driver once the player is seated, while the
    // thrown-out occupant is still checked after the tap.
    Ref<GameObject> occupant = source->tDriver;
    ASSERT_TRUE(occupant) << "every enabled traffic car has someone at the wheel";
    EXPECT_EQ(occupant->transform()->parent(), source->trafficDriverLocation.Get());
    EXPECT_FALSE(occupant->GetComponent<game::MTrafficDriver>()->enabled());

    // The player steps up to the driver's door and taps the action button.
    character()->SetPosition(car->transform()->position() - car->transform()->right() * 2.2f);
    Frame();
    ASSERT_TRUE(TapAction());
    EXPECT_EQ(spawner().GetCar(slot), nullptr) << "the slot is empty while the player has the car";
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), 11);
    EXPECT_TRUE(Object::FindObjectOfType<kits::TrafficSystem>()->IsExcluded(car));
    EXPECT_TRUE(occupant->GetComponent<game::MTrafficDriver>()->enabled()) << "the occupant is thrown out";
    EXPECT_EQ(occupant->transform()->parent(), nullptr);
    EXPECT_FALSE(source->trafficCarObject->activeSelf());
    EXPECT_TRUE(source->m_MeshCollider->enabled());
    EXPECT_FALSE(source->m_SensorBoxCollider->enabled());

    RunWhile([] { return !gc().isPlayerInCar; });
    ASSERT_TRUE(gc().isPlayerInCar);
    EXPECT_FALSE(source->tDriver) << "forgotten once seated";
    EXPECT_FALSE(source->rigid->isKinematic());
    Advance(1.5f);
    const Vector3 before = car->transform()->position();
    kits::VKT_InputManager::SetDriving(1.0f, 0.0f);
    Advance(2.0f);
    kits::VKT_InputManager::Release();
    EXPECT_GT(Vector3::Distance(car->transform()->position(), before), 3.0f) << "the player drives it";
    EXPECT_EQ(spawner().GetCar(slot), nullptr);

    Advance(2.0f);
    ASSERT_TRUE(TapAction());
    RunWhile([] { return drive()->IsActive(); });
    EXPECT_EQ(car->tag(), "TrafficCar");
    EXPECT_EQ(car->layer(), 10);
    Advance(3.0f);  // it settles on its brakes

    // 50 away the car stays; a little farther it goes back to the same slot. The character
    // stands on the ground, below the car's origin.
    const Vector3 at = car->transform()->position();
    // The distance includes height. With the origin at 0.6 the level offset is sqrt(2500 - 0.36) -
    // 0.01 = 49.986, which puts the character a centimetre inside the limit.
    const float level = std::sqrt(50.0f * 50.0f - at.y * at.y) - 0.01f;
    character()->SetPosition({at.x + level, 0.0f, at.z});
    Advance(1.1f);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(spawner().GetCar(slot), nullptr);
    // 50.1 m on the level is already past the limit whatever the height adds. The wait is the same
    // as before, so only the distance differs.
    character()->SetPosition({at.x + 50.1f, 0.0f, at.z});
    Advance(1.1f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(car->transform()->position(), Vector3(50000.0f, 50000.0f, 50000.0f));
    EXPECT_EQ(spawner().GetCar(slot), ai);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(Object::FindObjectOfType<kits::TrafficSystem>()->IsExcluded(car));

    // The spawner places it again as any traffic car: kinematic, on the road, with a new occupant.
    RunWhile([&] { return !car->activeSelf(); }, 20.0f);
    // The loop above may also have run out its 20 s, so the car's return has to be asserted before
    // its state is read.
    ASSERT_TRUE(car->activeSelf());
    Advance(2.0f);
    // Each of these reverses what boarding did: the body is kinematic again, the AI moves it and
    // the player's controller is off.
    EXPECT_TRUE(source->rigid->isKinematic());
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.01f);
    EXPECT_GT(ai->speed(), 0.0f);
    EXPECT_TRUE(source->tDriver);
    EXPECT_FALSE(source->m_CarController->enabled());
}

}  // namespace
