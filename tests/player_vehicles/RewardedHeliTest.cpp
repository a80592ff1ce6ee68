/*
 * Plays the rewarded helicopter from the enter button through the video and the flight to the ways
 * out: the exit button, a crash on an empty tank and coming down in water. Board stands the player
 * beside the machine and watches the video, so the tests that fly start with it.
 * HeliManager::isPlayerInHeli is static and tells whether he is aboard. The crash and water tests
 * end with the helicopter destroyed, so they follow it through a Ref instead of the fixture's
 * plain pointer.
 */
#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/HelicopterController.h"
#include "platform/kits/HelicopterFuel.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Slider.h"
#include "player_vehicles/HeliManager.h"
#include "player_vehicles/HelicopterControllerEdits.h"
#include "player_vehicles/HelicopterSystemManager.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The rewarded helicopter in the open world: its button, the video, flying and leaving.

namespace {

using engine::Vector3;

class RewardedHeli : public OnFootWorld {
protected:
    // Both pointers are taken once, from the scene as it starts; heli must not be used after the
    // helicopter is destroyed.
    RewardedHeli() {
        heli = Named("RewardedHelicopter")->GetComponent<game::HeliManager>();
        system = game::HelicopterSystemManager::Instance.Get();
    }
    void StandBesideIt() {
        gc->player->SetPosition({-116.0f, 0.0f, -40.0f});
        Advance(0.2f);
    }
    void WalkAway() {
        gc->player->SetPosition({12.0f, 0.0f, -40.0f});
        Advance(0.2f);
    }
    bool enterShown() const { return heli->GetInHeliBtn->activeInHierarchy(); }
    void Board() {
        StandBesideIt();
        WatchVideo("GetInHeliBtn");
    }

    game::HeliManager* heli = nullptr;
    game::HelicopterSystemManager* system = nullptr;
};

TEST_F(RewardedHeli, TheEnterButtonShowsOnlyForAPlayerOnFootInTheOpen) {
    StandBesideIt();
    EXPECT_TRUE(enterShown());
    WalkAway();
    EXPECT_FALSE(enterShown());

    struct Case {
        const char* name;
        void (*set)(game::MGameController&, bool);
    } cases[] = {
        {"in a car", [](game::MGameController& gc, bool on) { gc.isPlayerInCar = on; }},
        {"on the phone", [](game::MGameController& gc, bool on) { gc.MobilePanel->SetActive(on); }},
        {"already in a helicopter",
         [](game::MGameController&, bool on) { game::HeliManager::isPlayerInHeli = on; }},
    };
    // Each condition is set before the player comes near, then cleared before the next case, so a
    // case tests one reason alone. Checking activeSelf asks that the button itself be off, not
    // merely hidden under an inactive parent.
    for (const Case& c : cases) {
        c.set(*gc, true);
        StandBesideIt();
        EXPECT_FALSE(heli->GetInHeliBtn->activeSelf()) << c.name;
        c.set(*gc, false);
        WalkAway();
    }
}

TEST_F(RewardedHeli, TheVideoSeatsThePlayerAndTheExitButtonPutsHimOutOnceOnly) {
    Board();
    ASSERT_TRUE(game::HeliManager::isPlayerInHeli);
    EXPECT_TRUE(gc->isPlayerHidden());
    EXPECT_FALSE(player()->activeSelf());
    EXPECT_FALSE(gc->Camera_Player->gameObject()->activeSelf());
    EXPECT_FALSE(gc->playerControls->activeSelf());
    EXPECT_TRUE(heli->controller->enabled() && heli->gunController->enabled() && heli->gasoline->enabled());
    EXPECT_TRUE(system->cameraTPS->activeSelf());
    EXPECT_FALSE(system->cameraFPS->activeSelf());
    EXPECT_TRUE(system->CanvasObj->activeSelf());
    EXPECT_TRUE(Sent("Entered_heli_RV"));

    // Climbs for 2 s so that he leaves from the air, above 4 units; he must still be put at
    // PlayerOutPosition.
    auto* slider = heli->controller->diveValue.Get();
    slider->SetValue(1.0f);
    Advance(2.0f);
    slider->SetValue(0.0f);
    ASSERT_GT(heli->transform()->position().y, 4.0f);

    ASSERT_TRUE(Tap("GetOutHeliBtn"));
    EXPECT_FALSE(game::HeliManager::isPlayerInHeli);
    EXPECT_TRUE(player()->activeSelf());
    EXPECT_TRUE(gc->Camera_Player->gameObject()->activeSelf());
    EXPECT_TRUE(gc->playerControls->activeSelf());
    EXPECT_LT(Vector3::Distance(gc->player->position(), heli->PlayerOutPosition->position()), 1e-3f);
    EXPECT_FALSE(heli->controller->enabled() || heli->gunController->enabled() || heli->gasoline->enabled());
    EXPECT_FALSE(system->cameraTPS->activeSelf() || system->cameraFPS->activeSelf());
    EXPECT_FALSE(system->CanvasObj->activeSelf()) << "no flying controls over the on-foot HUD";
    EXPECT_FALSE(heli->GetOutHeliBtn->activeSelf());

    const Vector3 landed = gc->player->position();
    Advance(1.0f);
    const Vector3 walked = gc->player->position();
    // Called directly, since the exit button is off by now. A repeated exit must neither move him
    // nor report the event a second time.
    heli->OnExit();
    EXPECT_EQ(gc->player->position(), walked) << "the second press finds OnTime set";
    EXPECT_EQ(CountSent("Exited_heli"), 1);
    (void)landed;
}

TEST_F(RewardedHeli, NoVideoNoFlight) {
    StandBesideIt();
    // Both advert sources are set to have no rewarded video, so the tap has nothing to earn the
    // flight with.
    max->rewardedReady = false;
    admob->rewardedReady = false;
    ASSERT_TRUE(Tap("GetInHeliBtn"));
    Advance(2.0f);
    EXPECT_FALSE(game::HeliManager::isPlayerInHeli);
    EXPECT_TRUE(player()->activeSelf());
}

TEST_F(RewardedHeli, AnEmptyTankDropsItAndTheCrashPutsThePlayerOutBeforeItGoes) {
    Board();
    auto* slider = heli->controller->diveValue.Get();
    slider->SetValue(1.0f);
    Advance(1.5f);
    slider->SetValue(0.0f);
    // Leaves almost no fuel in the air with the slider back at 0; the 5 s that follow cover
    // running dry, falling and the crash.
    heli->gasoline->CurrentFuel = 0.05f;
    const engine::Ref<game::HeliManager> flown = heli;
    Advance(5.0f);
    EXPECT_FALSE(flown) << "it fell and blew up on the ground";
    EXPECT_FALSE(game::HeliManager::isPlayerInHeli);
    EXPECT_FALSE(gc->isPlayerHidden());
    EXPECT_TRUE(player()->activeSelf());
    // Looked up by name, as heli no longer points at a live object here.
    EXPECT_FALSE(Named("GetOutHeliBtn")->activeSelf()) << "no exit button bound to nothing";
    EXPECT_FALSE(Named("GetInHeliBtn")->activeSelf());
}

TEST_F(RewardedHeli, CollisionsGroundItOnBuildingsAndRoadsAndBlowItUpOnlyWithTheTankEmpty) {
    kits::HelicopterController* flight = heli->controller.Get();
    engine::GameObject* other = engine::GameObject::Create("Other");
    const struct {
        const char* layer;
        float fuel;
        bool grounded, exploded;
    } cases[] = {
        {"Road", 50.0f, true, false},     {"BuildingHouses", 50.0f, true, false},
        {"Default", 50.0f, false, false}, {"Default", 0.001f, false, false},
        {"Default", 0.0f, false, true},
    };
    // IsOnGround is reset for each case but exploded is not, so the exploding case has to stay
    // last. The rows with 0.001 and 0 put the limit at a truly empty tank: even a tiny remainder
    // keeps the helicopter whole.
    for (const auto& c : cases) {
        flight->IsOnGround = false;
        kits::HelicopterFuel::Instance->CurrentFuel = c.fuel;
        // A negative index, as an unknown layer name gives, becomes layer 0.
        other->SetLayer(std::max(0, engine::LayerMask::NameToLayer(c.layer)));
        engine::Collision hit;
        hit.gameObject = other;
        game::HelicopterControllerEdits::OnCollision(*flight, hit);
        EXPECT_EQ(flight->IsOnGround, c.grounded) << c.layer << " " << c.fuel;
        EXPECT_EQ(flight->exploded(), c.exploded) << c.layer << " " << c.fuel;
    }
}

TEST_F(RewardedHeli, ComingDownInWaterPutsThePlayerOutAndTheHelicopterGoesThreeSecondsLater) {
    Board();
    const engine::Ref<game::HeliManager> flown = heli;
    // Over the pond, then down into it.
    heli->controller->rigid->SetPosition({32.0f, 3.0f, -34.0f});
    auto* slider = heli->controller->diveValue.Get();
    slider->SetValue(-1.0f);
    // Steps of 0.1 s end the descent soon after he is put out, which leaves most of the 3 s wait
    // for the check that the helicopter is still there; the 3.1 s further on then pass its end.
    // The limit on t stops a descent that never puts him out.
    for (float t = 0.0f; t < 3.0f && game::HeliManager::isPlayerInHeli; t += 0.1f)
        Advance(0.1f);
    slider->SetValue(0.0f);
    ASSERT_FALSE(game::HeliManager::isPlayerInHeli);
    EXPECT_TRUE(player()->activeSelf());
    EXPECT_TRUE(flown) << "still there for a while";
    Advance(3.1f);
    EXPECT_FALSE(flown);
    EXPECT_FALSE(Named("GetInHeliBtn")->activeSelf());
}

}  // namespace
