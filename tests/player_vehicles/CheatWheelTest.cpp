/*
 * Opens the cheat wheel through its HUD button, pays for rewards with a watched video and checks
 * what each one brings. The static reward number links the tapped button to the payout that
 * follows later. After a vehicle is delivered the dialog closes a fifth of a second on, whereas
 * the gun reward keeps it open and switches to a second wheel. A parameterised suite covers the
 * vehicles; single tests cover guns, powers, missing ads, an unknown reward and a removed ad
 * layer.
 */
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player_vehicles/Equip.h"
#include "player_vehicles/JetPackDriveSource.h"
#include "player_vehicles/MyCheatsSystem.h"
#include "player_vehicles/RewardedPowerHandler.h"
#include "player_vehicles/TankDriveSource.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"
#include "services/GpRewardHandler.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The cheat wheel on the HUD: its rewards, paid through rewarded offers, and its gun wheel.

namespace {

using engine::GameObject;
using engine::Transform;
using game::MyCheatsSystem;

class CheatWheel : public OnFootWorld {
protected:
    MyCheatsSystem& cheats() { return *MyCheatsSystem::Instance; }
    GameObject* dialog() { return cheats().cheatdialouge; }
    Transform* Spot(const char* name) { return gc->player->Find(name); }
    // Goes through the UI lookup, so the button must be tappable and not merely exist. On failure
    // the message tells a hidden button from one that is shown but out of reach.
    void Open() {
        engine::Button* b = engine::UIQuery::FindButton("CheatsBtn");
        ASSERT_TRUE(b && b->Press()) << (Named("CheatsBtn")->activeInHierarchy() ? "shown" : "hidden")
                                     << (b ? "" : " not tappable");
    }
    /// Opens the wheel and pays for `button` with a watched video.
    void Buy(const std::string& button) {
        // A failed assertion in Open returns only from Open, so the video step below still runs
        // and may add failures of its own.
        Open();
        WatchVideo(button);
    }
    // Each vehicle type keeps the cheat mark in a field of its own, so the first matching
    // component decides. An object with none of the four counts as not flagged.
    static bool Flagged(GameObject* v) {
        if (auto* car = v->GetComponent<game::VKTDriveSource>())
            return car->CheatMode;
        if (auto* bike = v->GetComponent<game::WLNDriveSource>())
            return bike->CheateMode;
        if (auto* tank = v->GetComponent<game::TankDriveSource>())
            return tank->CHeatMode;
        if (auto* flyer = v->GetComponent<game::JetPackDriveSource>())
            return flyer->RVJETPACK;
        return false;
    }
};

// What one button is expected to deliver. The reward must equal the number the wheel stores for
// that button, and the spot is looked up by name under the player.
struct Delivery {
    const char* button;
    int reward;
    const char* spot;
    bool identity;  // world rotation reset (else the point's, or the vehicle's own)
    bool flagged;
};

class CheatDelivery : public CheatWheel, public testing::WithParamInterface<Delivery> {};

TEST_P(CheatDelivery, AWatchedVideoPutsTheVehicleOutOfItsPoolAtThePlayersSpotAndClosesTheWheelAfterAFifth) {
    const Delivery& c = GetParam();
    const int before = static_cast<int>(GameObject::All().size());
    Buy(c.button);
    EXPECT_EQ(MyCheatsSystem::rewardno, c.reward);
    GameObject* vehicle = nullptr;
    // The jetpack is a new clone and is found by name; the other vehicles are taken from the lists
    // that the wheel holds.
    if (c.reward == MyCheatsSystem::JetPack) {
        vehicle = Named("CheatJetPack(Clone)");
        EXPECT_GT(static_cast<int>(GameObject::All().size()), before) << "a new jetpack";
    } else {
        const auto& from = c.reward == MyCheatsSystem::Car    ? cheats().cars
                           : c.reward == MyCheatsSystem::Bike ? cheats().bikes
                           : c.reward == MyCheatsSystem::Tank ? cheats().tanks
                                                              : cheats().heli;
        // The wheel keeps the index it picked in rand. Access through at() throws if the index
        // does not fit the list, where plain indexing would read past its end.
        vehicle = from.at(static_cast<std::size_t>(cheats().rand)).Get();
    }
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->activeInHierarchy());
    EXPECT_EQ(vehicle->transform()->parent(), nullptr) << "out of its pool";
    const engine::Vector3 at = Spot(c.spot)->position();
    EXPECT_NEAR(vehicle->transform()->position().x, at.x, 0.1f);
    EXPECT_NEAR(vehicle->transform()->position().z, at.z, 0.1f);
    if (c.identity) {
        EXPECT_LT(engine::Quaternion::Angle(vehicle->transform()->rotation(), engine::Quaternion::identity()),
                  1.0f);
    }
    // The jetpack must turn the way its spawn point does. The helicopter falls under neither
    // rotation check, as it is neither reset nor aligned with the point.
    if (c.reward == MyCheatsSystem::JetPack) {
        EXPECT_LT(engine::Quaternion::Angle(vehicle->transform()->rotation(), Spot(c.spot)->rotation()),
                  1.0f);
    }
    EXPECT_EQ(Flagged(vehicle), c.flagged);

    EXPECT_TRUE(dialog()->activeSelf());
    // The two steps enclose the delay of 0.2 s: open at 0.1 s, closed at 0.1 + 0.2 = 0.3 s.
    Advance(0.1f);
    EXPECT_TRUE(dialog()->activeSelf()) << "still open a tenth later";
    Advance(0.2f);
    EXPECT_FALSE(dialog()->activeSelf());
}

// The name generator drops the five letters of Cheat, so CheatCarBtn runs as CarBtn. Test names
// must be unique, so two rows cannot share a button.
INSTANTIATE_TEST_SUITE_P(Rewards, CheatDelivery,
                         testing::Values(Delivery{"CheatCarBtn", 0, "SpawnPoint1", true, true},
                                         Delivery{"CheatBikeBtn", 1, "SpawnPoint1", true, true},
                                         Delivery{"CheatJetPackBtn", 2, "SpawnPoint2", false, false},
                                         Delivery{"CheatHeliBtn", 3, "SpawnPoint2", false, true},
                                         Delivery{"CheatTankBtn", 5, "SpawnPoint2", true, true}),
                         [](const auto& info) { return std::string(info.param.button).substr(5); });

TEST_F(CheatWheel, TheTankIsPulledBackBesideThePlayerEvenWhenItIsAlreadyOutInTheWorld) {
    Buy("CheatTankBtn");
    GameObject* tank = cheats().tanks[0];
    ASSERT_EQ(tank->name(), "Tank");
    EXPECT_TRUE(log.Contains("Tank Spawned"));
    // Walking away leaves the tank behind, active and outside its pool. The second purchase must
    // move this same object, which is why the pointer from before is checked again.
    WalkTo(12.0f, -60.0f);
    ASSERT_GT(engine::Vector3::Distance(tank->transform()->position(), Spot("SpawnPoint2")->position()),
              20.0f);
    Buy("CheatTankBtn");
    EXPECT_LT(engine::Vector3::Distance(tank->transform()->position(), Spot("SpawnPoint2")->position()),
              0.1f);
    EXPECT_TRUE(tank->activeInHierarchy());
}

TEST_F(CheatWheel, TheGunWheelKeepsTheDialogOpenItsGunButtonEquipsAndClosesAndTheWheelReopensOnRewards) {
    Buy("CheatGunsBtn");
    // Far longer than the fifth of a second after which a vehicle reward closes the dialog, so the
    // gun wheel is not just waiting to be closed.
    Advance(1.0f);
    EXPECT_TRUE(dialog()->activeSelf());
    EXPECT_TRUE(cheats().GunsWheel->activeSelf());
    EXPECT_FALSE(cheats().CheatsWheel->activeSelf());
    EXPECT_TRUE(log.Contains("Default Gun: 0"));

    ASSERT_TRUE(Tap("CheatGun4"));
    Advance(0.6f);
    EXPECT_EQ(game::Equip::m_ItemSetIndex, 4);
    EXPECT_FALSE(dialog()->activeSelf());

    // The gun wheel was the last one shown, so opening has to switch back to the rewards and not
    // merely show the dialog again.
    Open();
    EXPECT_TRUE(cheats().CheatsWheel->activeSelf());
    EXPECT_FALSE(cheats().GunsWheel->activeSelf());
    WatchVideo("CheatGunsBtn");
    ASSERT_TRUE(Tap("CheatGunsBackBtn"));
    EXPECT_TRUE(cheats().CheatsWheel->activeSelf());
}

TEST_F(CheatWheel, ThePowersRewardAddsACharge) {
    // Starting from a stored 0 makes the gain visible: a result of 1 is exactly one added charge.
    engine::PlayerPrefs::SetInt("P_SuperP_1", 0);
    Buy("CheatPowersBtn");
    EXPECT_EQ(game::RewardedPowerHandler::Charges(0), 1);
    EXPECT_EQ(game::RewardedPowerHandler::Charges(1), 4);
}

TEST_F(CheatWheel, WithNoAdReadyTheToastShowsNothingComesAndTheWheelStaysOpen) {
    auto* toast = GameObject::Create("AdNotAvailableToast");
    toast->SetActive(false);
    ads->AdNotAvailableToast = toast;
    Open();
    ASSERT_TRUE(Tap("CheatTankBtn"));
    // A payout would have closed the dialog long before this second is over, so an open dialog
    // shows that none took place.
    Advance(1.0f);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_FALSE(log.Contains("Tank Spawned"));
    EXPECT_TRUE(dialog()->activeSelf());

    // An interstitial stands in for the video and pays at once.
    max->interstitialReady = true;
    ASSERT_TRUE(Tap("CheatTankBtn"));
    EXPECT_TRUE(log.Contains("Tank Spawned"));
}

TEST_F(CheatWheel, AnUnknownRewardDeliversNothingAndStillClosesAndTheHandlerPaysTheLastChoice) {
    Open();
    // Set past the buttons to a number that stands for no reward. The payout must cope with it by
    // delivering nothing, yet still start the closing of the dialog.
    MyCheatsSystem::rewardno = 9;
    cheats().OnRewardDone();
    Advance(0.3f);
    EXPECT_FALSE(dialog()->activeSelf());
    for (auto& v : cheats().cars)
        EXPECT_FALSE(v->activeInHierarchy());

    // The handler is told only that the cheat system is to be paid; which cheat it is comes from
    // rewardno, so that has to be set before the call.
    MyCheatsSystem::rewardno = MyCheatsSystem::Tank;
    game::GpRewardHandler::RewardType = game::RewardAdType::cheatSystem;
    game::GpRewardHandler::RewardMethod();
    EXPECT_TRUE(log.Contains("Tank Spawned"));
}

TEST_F(CheatWheel, WithoutTheMonetizationLayerAButtonDoesNothing) {
    engine::Object::Destroy(ads->gameObject());
    // The ads object goes away as the frame runs, so the assertion on Instance has to come after
    // it.
    Frame();
    ASSERT_FALSE(game::AdsManager::Instance);
    Open();
    ASSERT_TRUE(Tap("CheatCarBtn"));
    // Long enough for a payout to have closed the wheel; it stays open because the tap led to
    // none.
    Advance(0.5f);
    EXPECT_TRUE(dialog()->activeSelf());
    EXPECT_FALSE(cheats().cars[0]->activeInHierarchy());
}

}  // namespace
