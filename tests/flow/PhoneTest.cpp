/*
 * Drives the in-game phone and the interval panel from the button press to the vehicle standing in
 * the street. An order passes the free-spot test, then an advert or a coin payment, then a delay,
 * and ends in a delivery at a spawn point that moves with the player. Both features share one
 * numbering of vehicles, the selection number, which decides the template, the spot and the
 * analytics event. Timing checks come in pairs, just before and just after a delay. Adverts are
 * scripted: a test makes a video ready, taps, and hands out the reward itself.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "flow/IntervalPanel.h"
#include "flow/MobileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/os/DeviceClock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The in-game phone and the interval offers, driven through their buttons: orders paid by an
// advert, the dial pad, the free-spot test and the three offers of the interval panel.

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MobileController;

// Puts the player on a free stretch of street before anything is ordered, since a blocked spot
// would refuse the order. The phone component sits on the controller's MobilePanel.
class Phone : public OnFootWorld {
protected:
    Phone() {
        // Facing south on an open street: nothing parked diagonally ahead-right of him.
        WalkTo(12.0f, -40.0f);
        phone = gc->MobilePanel->GetComponent<MobileController>();
        ads->NextInterstitialDelay = 0;
    }

    void Open() { ASSERT_TRUE(Tap("MobileBtn")); }
    // The spawn points are looked up under the player, so they move when he walks; read their
    // position after WalkTo(), not before.
    engine::Transform* Spot(const char* name) const { return gc->player->Find(name); }
    /// The live copies of the template `name` ("PhoneCar1" finds "PhoneCar1(Clone)").
    static std::vector<GameObject*> Copies(const std::string& name) {
        std::vector<GameObject*> out;
        // Objects already marked for destruction are still listed and must not count. Inactive
        // copies do count, so a test that needs a visible vehicle checks that separately.
        for (GameObject* go : GameObject::All())
            if (go->name() == name + "(Clone)" && !go->IsPendingDestroy())
                out.push_back(go);
        return out;
    }
    /// A rewarded video is watched to the end after pressing `button`.
    void Watch(const std::string& button) {
        // Showing the video clears this flag, so it doubles as proof that one was played. The
        // press alone grants nothing: the order goes on only when InvokeReward() is called.
        max->rewardedReady = true;
        ASSERT_TRUE(Tap(button)) << button;
        Frame();
        ASSERT_EQ(max->rewardedReady, false) << "a video was shown";
        ads->InvokeReward();
        Frame();
    }
    void Dial(const std::string& number) {
        for (char c : number) {
            // Star and hash have named keys, digits use their own character: "747#" taps Dial7,
            // Dial4, Dial7 and DialHash.
            const std::string key = c == '*' ? "DialStar" : c == '#' ? "DialHash" : std::string("Dial") + c;
            ASSERT_TRUE(Tap(key)) << key;
        }
    }
    // An empty reference counts as not shown.
    static bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    /// A wall of `size` standing at `at`.
    static void Wall(const Vector3& at, const Vector3& size) {
        auto* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    MobileController* phone = nullptr;
};

TEST_F(Phone, AnOrderIsDeliveredAtTheFirstSpawnPointASecondAndAHalfAfterTheVideo) {
    Open();
    ASSERT_TRUE(Tap("CarsApp"));
    EXPECT_EQ(phone->openedWindowsText->text(), "Cars");
    // Buttons count from 0 and the assets from 1, so CarBtn4 shows CarRender5, delivers PhoneCar5
    // and sends Car5_RV.
    ASSERT_TRUE(Tap("CarBtn4"));
    EXPECT_EQ(phone->carSprite->sprite(), "CarRender5");
    Watch("getCarBtn");
    EXPECT_FALSE(phone->getCarBtn->interactable()) << "no second order while this one comes";
    EXPECT_FALSE(phone->getjetpackbtn->interactable());

    // At 1.3 s nothing may have arrived; the next 0.3 s pass the delay of one and a half seconds.
    Advance(1.3f);
    EXPECT_TRUE(Copies("PhoneCar5").empty());
    Advance(0.3f);
    const auto cars = Copies("PhoneCar5");
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_TRUE(cars[0]->activeSelf());
    // Only x and z are compared, as the height depends on how the vehicle comes to stand.
    EXPECT_NEAR(cars[0]->transform()->position().x, Spot("SpawnPoint1")->position().x, 0.05f);
    EXPECT_NEAR(cars[0]->transform()->position().z, Spot("SpawnPoint1")->position().z, 0.05f);
    EXPECT_TRUE(Sent("Car5_RV"));
    EXPECT_FALSE(Shown(phone->carWindows)) << "the windows close with the delivery";
    EXPECT_FALSE(Shown(phone->mainScreen));
    EXPECT_TRUE(gc->IsInvoking("TurnOnIntervalPanel")) << "the delivery re-arms the interval timer";

    Advance(1.0f);
    // The order buttons were locked during the delivery and must be free again a second after it.
    EXPECT_TRUE(phone->getCarBtn->interactable());
    EXPECT_EQ(gc->mapCanvas->sortingOrder(), 1);
    // Closed and opened again, the phone is back on its home screen, not a blank frame.
    ASSERT_TRUE(Tap("MobileCloseBtn"));
    EXPECT_FALSE(gc->isPlayerHidden());
    Open();
    EXPECT_TRUE(Shown(phone->mainScreen));
    EXPECT_TRUE(Tap("CarsApp"));
}

// One row of the delivery table: a selection number and what it must bring.
struct Delivery {
    int selection;
    const char* copyOf;  // the template copied, "Tank" for the scene's tank, "" for nothing
    const char* spot;
    const char* event;
};

class Deliveries : public Phone, public testing::WithParamInterface<Delivery> {};

TEST_P(Deliveries, EachSelectionBringsItsVehicleToItsSpotWithItsEvent) {
    const Delivery& d = GetParam();
    // For numbers that deliver nothing, an unchanged object count rules out a new object of any
    // name, not just the known templates.
    const std::size_t objectsBefore = GameObject::All().size();
    // Sets the selection and calls the delivery directly, leaving out the phone screens, the
    // advert and the delay.
    phone->tempInt = d.selection;
    phone->CreateNow();
    Frame();
    const std::string copyOf = d.copyOf;
    if (copyOf.empty()) {
        EXPECT_EQ(GameObject::All().size(), objectsBefore) << "nothing delivered";
        for (const char* event : {"Tank_RV", "JetPack_RV", "Bike35_RV", "Car1_RV"})
            EXPECT_FALSE(Sent(event));
        return;
    }
    GameObject* vehicle = nullptr;
    if (copyOf == "Tank") {
        // The tank is an object of the scene that gets moved. Having no parent afterwards shows
        // that it was taken out of its pool.
        vehicle = Named("Tank");
        EXPECT_EQ(vehicle->transform()->parent(), nullptr) << "out of its pool";
        EXPECT_TRUE(Copies("Tank").empty()) << "moved, not copied";
    } else {
        const auto copies = Copies(copyOf);
        ASSERT_EQ(copies.size(), 1u);
        vehicle = copies[0];
    }
    EXPECT_TRUE(vehicle->activeInHierarchy());
    const Vector3 at = Spot(d.spot)->position();
    EXPECT_NEAR(vehicle->transform()->position().x, at.x, 0.05f);
    EXPECT_NEAR(vehicle->transform()->position().z, at.z, 0.05f);
    EXPECT_TRUE(Sent(d.event));
}

// Events number the whole catalogue from 1, templates count within their kind: selection 25 is
// PhoneHeli3 with Heli26_RV, and 34 is PhoneBike7 with Bike35_RV. The rows take both ends of the
// cars and the last bike, and 35, 38 and -1 stand for numbers without a vehicle.
INSTANTIATE_TEST_SUITE_P(Table, Deliveries,
                         testing::Values(Delivery{0, "PhoneCar1", "SpawnPoint1", "Car1_RV"},
                                         Delivery{22, "PhoneCar23", "SpawnPoint1", "Car23_RV"},
                                         Delivery{25, "PhoneHeli3", "SpawnPoint2", "Heli26_RV"},
                                         Delivery{34, "PhoneBike7", "SpawnPoint1", "Bike35_RV"},
                                         Delivery{35, "", "", ""},
                                         Delivery{36, "Tank", "SpawnPoint1", "Tank_RV"},
                                         Delivery{37, "PhoneJetPack", "SpawnPoint1", "JetPack_RV"},
                                         Delivery{38, "", "", ""}, Delivery{-1, "", "", ""}));

TEST_F(Phone, DeliveredVehiclesStandAsTheGameParksThemWithTheirDoorsAboveTheGround) {
    // A bike, a helicopter and the jetpack let drop would settle on their hulls, and whoever got
    // out by the door marker would stand under the street and fall out of the world.
    for (int selection : {29, 36}) {
        phone->tempInt = selection;
        phone->CreateNow();
        // Two seconds give a vehicle that is not held in place time to sink before its door height
        // is measured.
        Advance(2.0f);
        GameObject* vehicle = selection == 36 ? Named("Tank") : Copies("PhoneBike2").at(0);
        const auto* door = vehicle->transform()->Find("AbilityStartLocation");
        ASSERT_NE(door, nullptr);
        EXPECT_GE(door->position().y, 0.0f) << selection;
        WalkTo(door->position().x, door->position().z);
        Advance(0.5f);
        // The first press gets in, the second gets out, with three seconds after each for the move
        // to finish.
        ASSERT_TRUE(Tap("ActionBtn"))
            << selection << " " << gc->player->position().ToString() << " " << door->position().ToString();
        Advance(3.0f);
        ASSERT_TRUE(Tap("ActionBtn")) << selection;
        Advance(3.0f);
        EXPECT_FALSE(gc->isPlayerOnBike || gc->isPlayerInCar) << selection;
        // Street level is about 0; half a unit of slack tells standing on it from falling through.
        EXPECT_GT(gc->player->position().y, -0.5f) << selection << ": got out onto the street";
        // Moves on by 20 so that the next delivery has clear ground.
        WalkTo(12.0f, gc->player->position().z - 20.0f);
    }
    for (int selection : {25, 37}) {
        phone->tempInt = selection;
        phone->CreateNow();
        Advance(1.0f);
    }
    // The flyers are not boarded here. Being kinematic is enough, because physics then cannot drop
    // them onto their hulls.
    for (const char* flyer : {"PhoneHeli3", "PhoneJetPack"})
        EXPECT_TRUE(Copies(flyer).at(0)->GetComponent<engine::Rigidbody>()->isKinematic()) << flyer;
}

// The method names do not match the kinds: BikeClicked(4) gives 27, the last helicopter, while
// BikeClicked2(0) gives 28, the first bike.
TEST_F(Phone, CatalogueButtonsSetTheSelectionNumber) {
    phone->BikeClicked(4);
    EXPECT_EQ(phone->tempInt, 27);
    phone->BikeClicked2(0);
    EXPECT_EQ(phone->tempInt, 28);
    phone->TankClicked(0);
    EXPECT_EQ(phone->tempInt, 36);
    phone->TankClicked(1);
    EXPECT_EQ(phone->tempInt, 37) << "one past the tank is the jetpack";
    phone->CarClicked(99);
    EXPECT_EQ(phone->tempInt, 99) << "an unknown number is kept, without a picture";
}

TEST_F(Phone, WithoutAVideoAnOrderFallsBackToAnInterstitialOrToTheToast) {
    auto* toast = GameObject::Create("AdNotAvailableToast");
    // Starts hidden, so that finding it active later means the failed order showed it.
    toast->SetActive(false);
    ads->AdNotAvailableToast = toast;
    Open();
    ASSERT_TRUE(Tap("CarsApp"));
    ASSERT_TRUE(Tap("getCarBtn"));
    // Two seconds are longer than the delivery delay, so an order granted by mistake would have
    // arrived by now.
    Advance(2.0f);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_TRUE(Copies("PhoneCar1").empty());

    max->interstitialReady = true;
    // An order that found no advert leaves the button usable, so the same one can be pressed
    // again. This time the interstitial alone grants it; no reward is invoked.
    ASSERT_TRUE(Tap("getCarBtn"));
    EXPECT_EQ(max->interstitialShows, 1);
    Advance(2.0f);
    EXPECT_EQ(Copies("PhoneCar1").size(), 1u) << "granted with the interstitial";
}

TEST_F(Phone, AWallDiagonallyAheadRightBlocksEveryOrderButOneStraightAheadDoesNot) {
    engine::Transform* spot = Spot("SpawnPoint1");
    // Halfway between ahead and right, scaled to length 1, so that multiplying by 8 below puts the
    // wall 8 m away.
    const Vector3 diagonal = (spot->forward() + spot->right()).normalized();
    // A thin post straight ahead, which the free-spot test must not take for an obstacle.
    Wall(spot->position() + spot->forward() * 6.0f, {0.5f, 3.0f, 0.5f});
    Open();
    ASSERT_TRUE(Tap("CarsApp"));
    max->rewardedReady = true;
    ASSERT_TRUE(Tap("getCarBtn"));
    EXPECT_FALSE(max->rewardedReady) << "straight ahead is no obstacle: the video plays";
    Frame();
    ads->InvokeReward();
    Advance(2.0f);
    ASSERT_EQ(Copies("PhoneCar1").size(), 1u);

    // Walk on, then a wall 8 m away on the diagonal.
    ASSERT_TRUE(Tap("MobileCloseBtn"));
    // Leaves the delivered car behind, as it would block the spot by itself. The spot moves along,
    // so the second wall is placed from its new position.
    WalkTo(12.0f, -55.0f);
    Wall(spot->position() + Vector3::up() * 0.5f + diagonal * 8.0f, {1.0f, 3.0f, 1.0f});
    max->rewardedReady = true;
    Open();
    ASSERT_TRUE(Tap("CarsApp"));
    ASSERT_TRUE(Tap("getCarBtn"));
    // The same refusal is checked on four ways to order: the order button, the call prompt, the
    // dial pad and the interval offer.
    EXPECT_TRUE(Shown(phone->ChangePostion));
    ASSERT_TRUE(Tap("ChangePostionOkBtn"));
    ASSERT_TRUE(Tap("carWindowsBackBtn"));
    ASSERT_TRUE(Tap("callBtn"));
    ASSERT_TRUE(Tap("WannaWatchYesBtn"));
    EXPECT_FALSE(Shown(phone->wannaWatch)) << "the prompt goes with its answer";
    EXPECT_TRUE(Shown(phone->ChangePostion));
    ASSERT_TRUE(Tap("ChangePostionOkBtn"));
    ASSERT_TRUE(Tap("CallsApp"));
    Dial("747#");
    ASSERT_TRUE(Tap("makeCallBtn"));
    EXPECT_TRUE(Shown(phone->ChangePostion));
    // The video is still ready after three refused orders, so the spot is tested before an advert
    // is requested.
    EXPECT_TRUE(max->rewardedReady) << "no video was asked for";
    // Exactly the price of a coin offer, so the balance would drop to 0 if the blocked order were
    // charged.
    engine::PlayerPrefs::SetInt("coins", 1000);
    phone->CarCallerForIntervalPanel(3, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 1000) << "the interval offer is ignored, unpaid";
}

TEST_F(Phone, AVehicleStandingOnTheSpotStopsASecondDeliveryLandingInIt) {
    phone->tempInt = 0;
    phone->CreateNow();
    Advance(0.5f);
    // The vehicle just delivered is itself an obstacle, so the free-spot test has to fail without
    // any wall.
    EXPECT_FALSE(phone->CanSpawnHere());
    Open();
    ASSERT_TRUE(Tap("CarsApp"));
    ASSERT_TRUE(Tap("getCarBtn"));
    EXPECT_TRUE(Shown(phone->ChangePostion));
}

TEST_F(Phone, ARightCodeIsProcessedThenDeliveredAndAWrongOneShowsTheErrorScreen) {
    Open();
    EXPECT_EQ(phone->processingText->text(), "Processing") << "the animation starts over with each opening";
    ASSERT_TRUE(Tap("CallsApp"));
    // A video is ready here, so its staying unused can only come from the empty number.
    max->rewardedReady = true;
    ASSERT_TRUE(Tap("makeCallBtn"));
    EXPECT_TRUE(max->rewardedReady) << "an empty number calls nobody";
    Dial("9012");
    // Clears one character, not the whole number: 9012 becomes 901, and the hash makes it 901#.
    ASSERT_TRUE(Tap("ClearNumberBtn"));
    Dial("#");
    EXPECT_EQ(phone->numText->text(), "901#");

    Watch("makeCallBtn");
    // The processing screen does not follow the video at once; it is still hidden here and shows
    // by 0.6 s.
    EXPECT_FALSE(Shown(phone->processingScreen));
    Advance(0.6f);
    EXPECT_TRUE(Shown(phone->processingScreen));
    EXPECT_FALSE(phone->makeCallBtn->interactable());
    // The label steps through the four texts in turn, a step every quarter second.
    const std::vector<std::string> cycle{"Processing", "Processing.", "Processing..", "Processing..."};
    std::vector<std::string> steps{phone->processingText->text()};
    // Samples for 2 s, twice per quarter-second step, so that no text is skipped; only changes are
    // recorded.
    for (int i = 0; i < 16; ++i) {
        Advance(0.125f);
        if (steps.back() != phone->processingText->text())
            steps.push_back(phone->processingText->text());
    }
    // Eight entries cover the cycle of four twice, which includes the jump back to its beginning.
    ASSERT_GE(steps.size(), 8u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const auto at = std::find(cycle.begin(), cycle.end(), steps[i - 1]);
        ASSERT_NE(at, cycle.end()) << steps[i - 1];
        // The expected text is the one after the previous text, wrapping round at 4: after index
        // 3, "Processing...", comes index 0, "Processing".
        EXPECT_EQ(steps[i], cycle[static_cast<std::size_t>(at - cycle.begin() + 1) % 4]);
    }
    // Brings the time since the video to 4.6 s, by which the code has been judged. Later tests
    // wait those 4.6 s in one go.
    Advance(2.0f);
    EXPECT_FALSE(gc->MobilePanel->activeSelf()) << "an accepted code closes the phone";
    EXPECT_TRUE(phone->congratScreen->activeSelf());
    const auto cars = Copies("PhoneCar6");
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_FALSE(Sent("Car6_RV")) << "dial codes send no event";
    // A second later the typed number and the congratulation are gone, leaving the phone ready for
    // the next call.
    Advance(1.0f);
    EXPECT_EQ(phone->inputField->text(), "");
    EXPECT_FALSE(phone->congratScreen->activeSelf());

    // Walks 20 on, because the car just delivered would fail the free-spot test and hide the
    // result of the wrong code.
    WalkTo(12.0f, -60.0f);
    Open();
    ASSERT_TRUE(Tap("CallsApp"));
    Dial("123#");
    Watch("makeCallBtn");
    Advance(4.6f);
    EXPECT_TRUE(Shown(phone->errorScreen));
    EXPECT_TRUE(gc->MobilePanel->activeSelf());
    Advance(1.0f);
    EXPECT_FALSE(Shown(phone->errorScreen));
    EXPECT_EQ(phone->numText->text(), "");
    EXPECT_EQ(Copies("PhoneCar6").size(), 1u) << "nothing more delivered";
}

// One row of the dial code table. It has no event column, as dial codes send none.
struct Code {
    const char* code;
    const char* copyOf;
    const char* spot;
};

class DialCodes : public Phone, public testing::WithParamInterface<Code> {};

TEST_P(DialCodes, AnAcceptedCodeDeliversItsProductAtItsSpotAndClosesThePhone) {
    const Code& c = GetParam();
    phone->cheatCodes.emplace_back("000#");  // accepted, but not in the phone's table
    Open();
    ASSERT_TRUE(Tap("CallsApp"));
    Dial(c.code);
    Watch("makeCallBtn");
    Advance(4.6f);
    EXPECT_FALSE(gc->MobilePanel->activeSelf());
    const std::string copyOf = c.copyOf;
    if (copyOf.empty()) {
        // The first template of three kinds and the jetpack stand in for the catalogue, to show
        // that accepting a code does not by itself deliver something.
        for (const char* name : {"PhoneCar1", "PhoneHeli1", "PhoneBike1", "PhoneJetPack"})
            EXPECT_TRUE(Copies(name).empty());
        return;
    }
    GameObject* vehicle = copyOf == "Tank" ? Named("Tank") : nullptr;
    if (!vehicle) {
        const auto copies = Copies(copyOf);
        ASSERT_EQ(copies.size(), 1u);
        vehicle = copies[0];
    }
    EXPECT_TRUE(Copies("Tank").empty()) << "no half-working copy of the tank";
    const Vector3 at = Spot(c.spot)->position();
    EXPECT_NEAR(vehicle->transform()->position().x, at.x, 0.05f);
    EXPECT_NEAR(vehicle->transform()->position().z, at.z, 0.05f);
}

// The spot belongs to the code, not to the kind of vehicle: PhoneHeli1 comes to SpawnPoint1 but
// PhoneHeli2 to SpawnPoint2, and the tank comes to SpawnPoint2 here although an order brings it to
// SpawnPoint1.
INSTANTIATE_TEST_SUITE_P(Table, DialCodes,
                         testing::Values(Code{"*613#", "PhoneHeli1", "SpawnPoint1"},
                                         Code{"*624#", "PhoneHeli2", "SpawnPoint2"},
                                         Code{"890#", "PhoneHeli5", "SpawnPoint2"},
                                         Code{"824#", "PhoneBike7", "SpawnPoint1"},
                                         Code{"868#", "Tank", "SpawnPoint2"},
                                         Code{"857#", "PhoneJetPack", "SpawnPoint2"}, Code{"000#", "", ""}));

TEST_F(Phone, TheClockShowsTwentyFourHourTimeWithLeadingZeros) {
    // Five past nine needs a leading zero in both parts; 21:40 below tells the 24-hour form from
    // the 12-hour one.
    os::DeviceClock::SetEpoch(std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} + std::chrono::hours{9} +
                              std::chrono::minutes{5});
    Open();
    Frame();
    EXPECT_EQ(phone->timerText->text(), "09:05");
    os::DeviceClock::SetEpoch(std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} +
                              std::chrono::hours{21} + std::chrono::minutes{40});
    // The phone stays open, so one frame has to be enough for the label to follow the clock.
    Frame();
    EXPECT_EQ(phone->timerText->text(), "21:40");
}

TEST_F(Phone, ARideButtonPutsThePhoneAwayAndTheHorseComesOnlyForAnAdvert) {
    Open();
    ASSERT_TRUE(Tap("FerresWheelBtn"));
    EXPECT_FALSE(Shown(gc->MobilePanel)) << "at the ride the entrance must see him";
    EXPECT_FALSE(Shown(phone->sorry));
    Advance(0.1f);
    EXPECT_TRUE(gc->player->gameObject()->activeSelf());

    // Remembers where the horse stands before the tap. No advert is ready, so it must still be
    // there a second later.
    const Vector3 stand = phone->PegasusFullObject->position();
    Open();
    ASSERT_TRUE(Tap("PegasusBtn"));
    Advance(1.0f);
    EXPECT_LT(Vector3::Distance(phone->PegasusFullObject->position(), stand), 0.01f) << "no advert, no horse";
}

// --- the interval panel --------------------------------------------------------------------------

class Interval : public Phone {
protected:
    // Starts each test with the interval panel open. The switch and the 20 s timer are set before
    // ResetIntervalPanel(), so that the countdown uses them, and 20.5 s take it past the end.
    Interval() {
        ads->showIntervalPanel = true;
        ads->IntervalPanelTimer = 20;
        gc->ResetIntervalPanel();
        Advance(20.5f);
        panel = gc->IntervalPanel->GetComponent<game::IntervalPanel>();
    }
    static const char* Button(int offer) {
        static const char* kButtons[] = {"CarRewardBtn", "HeliRewardBtn", "BikeRewardBtn"};
        return kButtons[offer];
    }
    /// The copies of whatever was offered on button `offer`.
    std::vector<GameObject*> Offered(int offer) const {
        // Turns a drawn selection number into a template name. The draw counts from 0 and the
        // templates from 1 within their kind: 24 gives 25 - 23, so PhoneHeli2, and 34 gives 35 -
        // 28, so PhoneBike7.
        const int n = panel->rands[static_cast<std::size_t>(offer)] + 1;
        const char* names[] = {"PhoneCar", "PhoneHeli", "PhoneBike"};
        const int first[] = {0, 23, 28};
        return Copies(names[offer] + std::to_string(n - first[offer]));
    }

    game::IntervalPanel* panel = nullptr;
};

TEST_F(Interval, OpensWithOneCoinOfferAndTwoVideoOffersDrawnAfreshEachTime) {
    // Notes which of the three offers was the coin one; over twelve rounds each must have had its
    // turn.
    bool coinOfferSeen[3] = {};
    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(gc->IntervalPanel->activeSelf()) << round;
        EXPECT_FALSE(gc->NewMinimap->activeSelf());
        ASSERT_EQ(panel->rands.size(), 3u);
        // Each button draws from its own kind: 0 to 22 are cars, 23 to 27 helicopters, 28 to 34
        // bikes.
        EXPECT_GE(panel->rands[0], 0);
        EXPECT_LE(panel->rands[0], 22);
        EXPECT_GE(panel->rands[1], 23);
        EXPECT_LE(panel->rands[1], 27);
        EXPECT_GE(panel->rands[2], 28);
        EXPECT_LE(panel->rands[2], 34);
        int prices = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            prices += panel->PriceIcons[i]->activeSelf();
            // An offer shows either its price or its video icon, not both and not neither.
            EXPECT_NE(panel->PriceIcons[i]->activeSelf(), panel->VideoIcons[i]->activeSelf());
        }
        EXPECT_EQ(prices, 1);
        EXPECT_TRUE(panel->PriceIcons[static_cast<std::size_t>(panel->coinOffer())]->activeSelf());
        coinOfferSeen[panel->coinOffer()] = true;

        ASSERT_TRUE(Tap("IntervalCloseBtn"));
        EXPECT_TRUE(gc->NewMinimap->activeSelf());
        EXPECT_EQ(gc->mapCanvas->sortingOrder(), -1) << "left below until a delivery";
        // Closing the panel starts the countdown again, so after 20.5 s the next round finds it
        // open with new offers.
        Advance(20.5f);
    }
    EXPECT_TRUE(coinOfferSeen[0] && coinOfferSeen[1] && coinOfferSeen[2]);
}

TEST_F(Interval, TheCoinOfferPaysAThousandAndWith999ShowsTheToast) {
    const int coin = panel->coinOffer();
    // One coin short of the price, the closest balance that must still be refused.
    engine::PlayerPrefs::SetInt("coins", 999);
    ASSERT_TRUE(Tap(Button(coin)));
    EXPECT_TRUE(gc->NotEnoughCoinsToast->activeSelf());
    EXPECT_TRUE(gc->IntervalPanel->activeSelf()) << "the panel stays open";
    Advance(2.0f);
    EXPECT_TRUE(Offered(coin).empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 999);
    ASSERT_TRUE(Tap("NotEnoughCoinsOkBtn"));

    engine::PlayerPrefs::SetInt("coins", 1000);
    ASSERT_TRUE(Tap(Button(coin)));
    // The coins go at the tap, about a second before the vehicle comes.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 0);
    EXPECT_FALSE(gc->IntervalPanel->activeSelf());
    EXPECT_EQ(gc->mapCanvas->sortingOrder(), 1);
    // Nothing at 0.9 s and one vehicle at 1.1 s: this delay is one second, shorter than for an
    // order by phone.
    Advance(0.9f);
    EXPECT_TRUE(Offered(coin).empty());
    Advance(0.2f);
    EXPECT_EQ(Offered(coin).size(), 1u);
    EXPECT_TRUE(gc->NewMinimap->activeSelf());
    EXPECT_TRUE(gc->IsInvoking("TurnOnIntervalPanel"));
}

TEST_F(Interval, AVideoOfferDeliversOnlyWhenAnAdvertPlays) {
    // Takes the button after the coin offer, wrapping from 2 to 0, so it is a video offer whatever
    // was drawn.
    const int video = (panel->coinOffer() + 1) % 3;
    const char* events[] = {"CarRewardBtn_RV", "HeliRewardBtn_RV", "BikeRewardBtn_RV"};
    engine::PlayerPrefs::SetInt("coins", 1000);
    ASSERT_TRUE(Tap(Button(video)));  // no video, no interstitial
    // The event is sent for the tap itself, even when no advert can be shown.
    EXPECT_TRUE(Sent(events[video]));
    Advance(2.0f);
    EXPECT_TRUE(Offered(video).empty());
    EXPECT_TRUE(gc->IntervalPanel->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 1000);

    // The failed attempt left the panel open, so the same button can be tapped again, now with a
    // video ready.
    Watch(Button(video));
    Advance(1.1f);
    EXPECT_EQ(Offered(video).size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 1000) << "a video offer costs no coins";
}

TEST_F(Interval, ClosingAsksForAnInterstitialOnlyWithTheExtraAds) {
    // An interstitial is ready from the start, so a count of 0 after closing means that none was
    // asked for.
    max->interstitialReady = true;
    ASSERT_TRUE(Tap("IntervalCloseBtn"));
    EXPECT_EQ(max->interstitialShows, 0);
    Advance(20.5f);
    // Switched on while the panel is open again; the setting has to take effect at this very
    // closing.
    ads->showExtraAds = true;
    ASSERT_TRUE(Tap("IntervalCloseBtn"));
    EXPECT_EQ(max->interstitialShows, 1);
}

}  // namespace
