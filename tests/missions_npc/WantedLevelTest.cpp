/*
 * Plays a police chase from the first star to the escape, and follows single police cars through
 * their states. Kills switch the police controller on; its timed passes then spawn cars, move the
 * escape centre and end the chase once the player is far enough from that centre. A car goes from
 * Pending to Hunting to Stopped to Plain, and its officer gets out on the way. Some tests let the
 * clock run these passes, while others call a pass directly to check its rule without the timing.
 */
#include <string>
#include <vector>

#include "content/PoliceContent.h"
#include "flow/MGameController.h"
#include "missions_npc/A_MPoliceController.h"
#include "missions_npc/MPoliceCar.h"
#include "missions_npc/MPoliceMan.h"
#include "missions_npc/PoliceEsacpeAreaAnimation.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Drive.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAISystem.h"
#include "platform/kits/Tween.h"
#include "platform/physics/SphereCollider.h"
#include "tests/flow/OpenWorldFixture.h"

// The wanted level in the open world as the content builds it: the player stands on foot at his
// spawn point, (12, -30), and the kills come through the hub's heat timer.

namespace {

using engine::GameObject;
using engine::Vector3;
using game::A_MPoliceController;
using game::MPoliceCar;

class WantedLevel : public OpenWorldTest {
protected:
    WantedLevel() { Advance(0.5f); }

    A_MPoliceController& police() { return *gc().policeController->GetComponent<A_MPoliceController>(); }
    bool running() { return gc().policeController->activeSelf(); }
    Vector3 player() { return gc().player->position(); }

    /// Three kills, then the clock up to the frame the heat timer turns them into stars.
    void CallThePolice() {
        // The loop ends on the very frame the controller turns active, and callers count frames
        // and seconds from there. The cap of 700 frames, over 11 s at 60 a second, keeps a timer
        // that never fires from hanging the test.
        for (int i = 0; i < 3; ++i)
            gc().StartTimer();
        for (int i = 0; i < 700 && !running(); ++i)
            Frame();
        ASSERT_TRUE(running());
    }
    std::vector<MPoliceCar*> Cars() { return engine::Object::FindObjectsOfType<MPoliceCar>(); }
    /// Moves the escape centre `metres` east of the player.
    void CentreEastBy(float metres) {
        // Moving the centre instead of the player opens the same distance while he stays put, so
        // his surroundings and the distances to the cars do not change.
        police().activePoint->transform()->SetPosition(player() + Vector3(metres, 0.0f, 0.0f));
    }
};

TEST_F(WantedLevel, TheFirstPassesComeOneFrameAfterTheStartThenEveryFiveSeconds) {
    CallThePolice();
    EXPECT_EQ(log.Count("Police Count 0"), 0);
    EXPECT_EQ(police().activePoint->transform()->position(), player()) << "the escape centre is where he is";
    Frame();
    // The number logged is the count as the pass begins, before it adds a car. That is why the
    // pass that brings the first car logs 0 and the next one logs 1.
    EXPECT_EQ(log.Count("Police Count 0"), 1) << "the first spawner pass";
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(gc().policeCarCount, 1);
    EXPECT_GT(Vector3::Distance(Cars()[0]->transform()->position(), player()), 50.0f);
    Advance(4.9f);
    EXPECT_EQ(log.Count("Police Count 1"), 0);
    Advance(0.2f);
    EXPECT_EQ(log.Count("Police Count 1"), 1);
    EXPECT_EQ(Cars().size(), 1u) << "no more cars than stars";

    // Away: the stars clear, the car goes, and the next wanted level's passes keep the 5 s pace.
    CentreEastBy(500.0f);
    Advance(5.0f);
    ASSERT_TRUE(log.Contains("Escaped From Police"));
    EXPECT_FALSE(running());
    EXPECT_EQ(gc().normalPeopleKilled, 0);
    for (auto& star : police().stars)
        EXPECT_EQ(star->color(), engine::Color::white());
    EXPECT_FALSE(police().policeEscapeArea->activeSelf());
    // Destroyed objects are looked for only after a further frame, which lets the removal finish
    // and the counts follow.
    Frame();
    EXPECT_TRUE(Cars().empty()) << "its police cars are destroyed";
    EXPECT_TRUE(police().activePoliceCars.empty());
    EXPECT_EQ(gc().policeCarCount, 0);

    // The first chase logged the same text, so the log is emptied before the second one is
    // counted.
    log.Clear();
    CallThePolice();
    Frame();
    // Two frames in there is still no pass, though the first chase had one after a single frame.
    // The 5 s rhythm runs on from one chase to the next, so the next pass falls somewhere within
    // the following five seconds.
    Frame();
    EXPECT_EQ(log.Count("Police Count 0"), 0);
    Advance(5.0f);
    EXPECT_EQ(log.Count("Police Count 0"), 1);
}

TEST_F(WantedLevel, StarsLightTheHudAndSizeTheEscapeCircle) {
    police().UpdateStars(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(police().stars[static_cast<std::size_t>(i)]->color(),
                  i < 3 ? engine::Color::blue() : engine::Color::white());
    EXPECT_TRUE(police().policeEscapeArea->activeSelf());
    // Three stars use entry 3 - 1 = 2 of the distances. The scale is a diameter, hence twice the
    // radius on each axis.
    const float radius = police().escapeDistance[2];
    EXPECT_EQ(police().policeEscapeArea->transform()->localScale(),
              Vector3(2 * radius, 2 * radius, 2 * radius));
}

TEST_F(WantedLevel, TheEscapeMarkerPulsesWhileShownAndIsPlainBlueOnceHidden) {
    GameObject* marker = police().policeEscapeArea;
    auto* sprite = marker->GetComponent<engine::SpriteRenderer>();
    const engine::Color second = marker->GetComponent<game::PoliceEsacpeAreaAnimation>()->secondColor;
    CallThePolice();
    ASSERT_TRUE(marker->activeSelf());
    // The pulse takes about 0.2 s to reach the second colour and 0.2 s to return. Red alone is
    // enough to follow it, as plain blue has none: near the second colour's red at 0.2 s, near 0
    // at 0.4 s, rising again at 0.5 s.
    Advance(0.2f);
    EXPECT_NEAR(sprite->color().r, second.r, 0.1f);
    Advance(0.2f);
    EXPECT_NEAR(sprite->color().r, 0.0f, 0.1f) << "back to blue, and on";
    Advance(0.1f);
    EXPECT_GT(sprite->color().r, 0.05f);
    CentreEastBy(500.0f);
    Advance(5.0f);
    ASSERT_FALSE(marker->activeSelf());
    EXPECT_EQ(sprite->color(), engine::Color::blue());
    // A tween still running on the sprite would pull it away from blue again, so hiding the marker
    // has to end the tween as well as reset the colour.
    EXPECT_EQ(kits::Tween::CountOf(sprite), 0);
}

// Each pair holds the distance of a lone spawn point from the player and whether a car is expected
// there.
class SpawnDistance : public WantedLevel, public testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(SpawnDistance, OnlyAPointStrictlyBeyondFiftyMetresIsUsed) {
    const auto [metres, used] = GetParam();
    constexpr int kLayer = 30;
    GameObject* point = GameObject::Create("TestSpawnPoint");
    point->SetLayer(kLayer);
    point->transform()->SetPosition(player() + Vector3(metres, 0.0f, 0.0f));
    point->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Despite its name, the mask selects the layers that are searched. With only the test layer
    // set, the scene's own spawn points are left out and the result depends on this one point.
    police().ignoreMask = 1 << kLayer;
    // The new collider gets a frame to be in place before the pass searches for it.
    Frame();
    police().SpawnPass();
    EXPECT_EQ(Cars().size(), used ? 1u : 0u);
    EXPECT_EQ(gc().policeCarCount, used ? 1 : 0);
    EXPECT_TRUE(log.Contains("Police Count 0"));
}

// The near limit is exact: 50.0 is refused and 50.01 accepted. The far limit is only bracketed,
// between 199 and 201.5.
INSTANTIATE_TEST_SUITE_P(Table, SpawnDistance,
                         testing::Values(std::pair{50.0f, false}, std::pair{50.01f, true},
                                         std::pair{199.0f, true}, std::pair{201.5f, false}));

TEST_F(WantedLevel, CarsComeOnlyWhileFewerThanStarsAndEachOneRemovedMakesRoom) {
    police().UpdateStars(2);
    police().SpawnPass();
    police().SpawnPass();
    // The third pass finds the count already at two, equal to the stars, and adds nothing.
    police().SpawnPass();
    ASSERT_EQ(Cars().size(), 2u);
    EXPECT_EQ(gc().policeCarCount, 2);
    // Removing this car takes 2 off the count, one for the car and one for its officer, so 2 - 2 =
    // 0 while another car still stands. Of the next three passes two add a car and the third is
    // refused, which makes 1 + 2 = 3 cars.
    engine::Object::Destroy(Cars()[0]->gameObject());
    Frame();
    EXPECT_EQ(gc().policeCarCount, 0) << "the car and the officer seated in it both count, and never below 0";
    police().SpawnPass();
    police().SpawnPass();
    police().SpawnPass();
    EXPECT_EQ(Cars().size(), 3u) << "so two more come while the first one's officer is gone too";
    EXPECT_EQ(gc().policeCarCount, 2);
}

TEST_F(WantedLevel, EscapedOnlyBeyondTheRadiusExactlyOnItStillWanted) {
    CallThePolice();
    const float radius = police().EscapeRadius();
    // The comparison is strict: a distance equal to the radius keeps him wanted, and one
    // centimetre more ends the chase. The pass switches the controller off itself, so no frame is
    // needed before checking.
    CentreEastBy(radius);
    EXPECT_FALSE(police().EscapePass());
    EXPECT_TRUE(running());
    CentreEastBy(radius + 0.01f);
    EXPECT_TRUE(police().EscapePass());
    EXPECT_FALSE(running());
    EXPECT_TRUE(log.Contains("Escaped From Police"));
}

TEST_F(WantedLevel, TheCentreFollowsHimEverySixtyFiveSecondsCountedFromEachWantedLevelsStart) {
    police().ignoreMask = 0;  // no police cars: nobody shoots him while the minutes pass
    CallThePolice();
    Advance(30.0f);
    // This first chase is ended part way through its 65 s. Had its time carried over, the centre
    // would move some 35 s into the second chase, well inside the 60.5 s checked below.
    CentreEastBy(500.0f);
    Advance(5.0f);
    ASSERT_FALSE(running());

    CallThePolice();
    const Vector3 centre = police().activePoint->transform()->position();
    // Twenty metres tell the old centre from the new one.
    gc().player->SetPosition(player() + Vector3(0.0f, 0.0f, 20.0f));
    Advance(60.5f);
    EXPECT_EQ(police().activePoint->transform()->position(), centre) << "not after the first level's 30 s";
    Advance(5.0f);
    EXPECT_LT(Vector3::Distance(police().activePoint->transform()->position(), player()), 0.5f);
    EXPECT_LT(Vector3::Distance(police().policeEscapeArea->transform()->position(), player()), 0.5f);
    // The counter is back at zero after the move, ready for the next period.
    EXPECT_EQ(police().tTime, 0);
}

// --- the police car ------------------------------------------------------------------------------

TEST_F(WantedLevel, ACarHuntsAfterHalfASecondStopsForHimOnFootAndIsPlainThreeSecondsLater) {
    CallThePolice();
    Frame();
    ASSERT_EQ(Cars().size(), 1u);
    MPoliceCar* car = Cars()[0];
    EXPECT_EQ(car->state(), MPoliceCar::State::Pending);
    // 0.45 s and then 0.1 s more bracket the half second a new car waits before it hunts.
    Advance(0.45f);
    EXPECT_EQ(car->state(), MPoliceCar::State::Pending);
    Advance(0.1f);
    ASSERT_EQ(car->state(), MPoliceCar::State::Hunting);
    EXPECT_TRUE(log.Contains("P    PoliceCar(Clone)"));
    EXPECT_EQ(car->gameObject()->layer(), 16);
    EXPECT_FALSE(car->vKTDriveSource->enabled()) << "nobody boards a hunting car";
    EXPECT_TRUE(car->vKT_AICarController->enabled());
    EXPECT_TRUE(car->policeObjects->activeSelf());
    EXPECT_FALSE(car->vKTDriveSource->rigid->isKinematic());

    // It drives at him until it is within 50 m of the man on foot.
    GameObject* officer = car->vKTDriveSource->tDriver;
    ASSERT_NE(officer, nullptr);
    // Waits up to 30 s but leaves on the frame the state changes, so the times below count from
    // the stop itself.
    for (int i = 0; i < 60 * 30 && car->state() == MPoliceCar::State::Hunting; ++i)
        Frame();
    ASSERT_EQ(car->state(), MPoliceCar::State::Stopped);
    EXPECT_TRUE(log.Contains("Called"));
    EXPECT_TRUE(log.Contains("D    PoliceCar(Clone)"));
    EXPECT_LT(Vector3::Distance(car->transform()->position(), player()), 50.0f);
    EXPECT_TRUE(car->vKTDriveSource->enabled());
    EXPECT_FALSE(car->vKT_AICarController->enabled());
    EXPECT_FALSE(car->policeObjects->activeSelf());
    auto* man = officer->GetComponent<game::MPoliceMan>();
    // Counted from the stop: still seated at 0.95 s, out at 1.05 s, fighting at 2.05 s, car still
    // Stopped at 2.9 s and Plain at 3.0 s.
    Advance(0.95f);
    EXPECT_FALSE(man->enabled()) << "still seated";
    Advance(0.1f);
    EXPECT_TRUE(man->enabled()) << "out a second after the stop";
    // Without a parent he is no longer part of the car, which is why he survives when the car is
    // destroyed at the end of the chase.
    EXPECT_EQ(officer->transform()->parent(), nullptr);
    EXPECT_EQ(car->vKTDriveSource->tDriver.Get(), nullptr);
    Advance(1.0f);
    EXPECT_LT(Vector3::Distance(officer->transform()->position(), man->p), 1.0f)
        << "stands where the car's exit point was as he got out";
    EXPECT_TRUE(kits::JaspenAIInitializer::SetRuns(*officer)) << "fighting a second after getting out";
    Advance(0.85f);
    EXPECT_EQ(car->state(), MPoliceCar::State::Stopped);
    Advance(0.1f);
    EXPECT_EQ(car->state(), MPoliceCar::State::Plain) << "two seconds after the officer got out";
    EXPECT_EQ(car->gameObject()->layer(), 10);

    // The wanted level ends: the car goes, the officer stays and fights on.
    CentreEastBy(500.0f);
    Advance(5.0f);
    ASSERT_FALSE(running());
    Frame();
    EXPECT_TRUE(Cars().empty());
    ASSERT_NE(officer, nullptr);
    EXPECT_TRUE(kits::JaspenAIInitializer::SetRuns(*officer));
}

TEST_F(WantedLevel, ACarStoppedInItsFirstHalfSecondNeverHuntsAndAnOfficerOutNeverGetsBackIn) {
    // At 30 m the car is already inside the 50 m at which it stops for a man on foot, so its first
    // look at 0.25 s comes before the start due at 0.5 s.
    GameObject* made = engine::Object::Instantiate(police().policeCars[0], player() + Vector3(0, 0.65f, 30),
                                                   engine::Quaternion::identity());
    auto* car = made->GetComponent<MPoliceCar>();
    Advance(0.3f);
    ASSERT_EQ(car->state(), MPoliceCar::State::Stopped) << "stopped by the first look, at 0.25 s";
    // Five seconds cover both the cancelled start and the officer's exit a second after the stop.
    Advance(5.0f);
    EXPECT_FALSE(car->isActivated);
    EXPECT_FALSE(log.Contains("P    PoliceCar(Clone)")) << "the pending start was called off";
    EXPECT_TRUE(car->officerOut());

    // A new call must leave this car alone, since nobody is left inside to drive it.
    gc().ActivatePolice();
    EXPECT_FALSE(car->isActivated) << "its officer is out";
    EXPECT_FALSE(log.Contains("P    PoliceCar(Clone)"));
}

TEST_F(WantedLevel, CalledBackBeforeHisOfficerIsOutACarHuntsAgainWithHimInside) {
    // At 90 m the car is beyond its stopping distance, so it gets through its half second and
    // hunts.
    GameObject* made = engine::Object::Instantiate(police().policeCars[0], player() + Vector3(0, 0.65f, 90),
                                                   engine::Quaternion::identity());
    auto* car = made->GetComponent<MPoliceCar>();
    Advance(0.6f);
    ASSERT_EQ(car->state(), MPoliceCar::State::Hunting);
    gc().DeActivatePolice();
    EXPECT_EQ(car->state(), MPoliceCar::State::Stopped);
    // Half a second is less than the one second the officer needs to get out, so he is still
    // seated when the call comes.
    Advance(0.5f);
    gc().ActivatePolice();
    EXPECT_EQ(car->state(), MPoliceCar::State::Hunting);
    // By now 2.5 s have passed since the stop. An exit left pending would have put him out at 1 s,
    // so hunting again has to cancel it.
    Advance(2.0f);
    EXPECT_NE(car->vKTDriveSource->tDriver.Get(), nullptr) << "his officer stayed in";
    EXPECT_EQ(car->gameObject()->layer(), 16);
}

TEST_F(WantedLevel, AHuntingCarCannotBeBoardedAPlainOneCan) {
    GameObject* made = engine::Object::Instantiate(police().policeCars[0], player() + Vector3(0, 0.65f, 90),
                                                   engine::Quaternion::identity());
    auto* car = made->GetComponent<MPoliceCar>();
    Advance(0.6f);
    ASSERT_EQ(car->state(), MPoliceCar::State::Hunting);
    // He stands at its door while it hunts; within a quarter second it stops for him.
    auto* drive = gc().player->gameObject()->GetComponent<kits::Drive>();
    // The door lies 2.2 to the left and 0.1 ahead in the car's own space, so the point is right
    // whichever way the car faces. The player keeps his own height.
    const Vector3 door = car->transform()->TransformPoint({-2.2f, 0.0f, 0.1f});
    gc().player->SetPosition({door.x, player().y, door.z});
    Frame();
    // The car's drive source is disabled during the hunt, which leaves the ability nothing to
    // board until the stop enables it again.
    EXPECT_FALSE(drive->CanStartAbility());
    // Thirty frames are half a second, twice the interval between the car's looks at the player.
    for (int i = 0; i < 30 && car->state() == MPoliceCar::State::Hunting; ++i)
        Frame();
    ASSERT_EQ(car->state(), MPoliceCar::State::Stopped);
    EXPECT_TRUE(drive->CanStartAbility()) << "the stopped car takes him";
}

}  // namespace
