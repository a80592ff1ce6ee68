/*
 * Plays the sale of a vehicle in the open world from its arrival on the showroom spot to the
 * payment, and checks the screen fader separately. A test makes sedans, brings one onto the spot,
 * and presses the panels' buttons by name; the spot remembers the vehicle, and the showroom leaves
 * a still copy of each sold one in `Replacement`. After a decline or a sale the spot needs a wait
 * of about 15 seconds before the next arrival, so the order of arriving, tapping and waiting has
 * to be kept.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/OpenWorldTraffic.h"
#include "flow/Wallet.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIQuery.h"
#include "player_vehicles/CarInfo.h"
#include "player_vehicles/ScreenFader.h"
#include "player_vehicles/ShowRoom.h"
#include "player_vehicles/TriggerDetactor.h"
#include "player_vehicles/VKTDriveSource.h"
#include "tests/flow/OpenWorldFixture.h"

// The showroom of the open world, driven through its spot and its panels' buttons with vehicles made
// from the game's templates and brought onto the spot as a driven vehicle arrives there.

namespace {

using engine::GameObject;
using engine::Vector3;

// Holds the spot and counts the sedans made, on top of the complete open world that the base
// fixture provides.
class Showroom : public OpenWorldTest {
protected:
    Showroom() {
        // The world gets a second to start up before its objects are searched for the spot.
        Advance(1.0f);
        spot = engine::Object::FindObjectOfType<game::TriggerDetactor>();
    }

    /// A traffic sedan of the templates, standing clear of the spot.
    GameObject* Sedan() {
        GameObject* car =
            engine::Object::Instantiate(engine::Resources::Load(content::TrafficTemplateNames::kSedan));
        // Each new sedan stands 6 m further along x (14, 20, 26 and so on), so waiting cars do not
        // touch each other.
        car->transform()->SetPosition({14.0f + 6.0f * static_cast<float>(made++), 0.0f, -12.0f});
        return car;
    }
    /// Brings `car` onto the spot as a vehicle the player drives: tagged "Player", moving.
    void Arrive(GameObject* car) {
        car->SetTag("Player");
        auto* body = car->GetComponent<engine::Rigidbody>();
        // A driven vehicle is not kinematic, and a velocity needs such a body to take effect. It
        // also means that a kinematic body after this helper was stopped by the spot and not by
        // the set-up.
        body->SetIsKinematic(false);
        car->transform()->SetPosition(spot->transform()->position() + Vector3{0.0f, 0.1f, 0.0f});
        body->SetVelocity({0.0f, 0.0f, 4.0f});
        Frame();
        Frame();
    }
    // Invokes the click handler directly and runs one frame for its effects. A missing button
    // gives false, so the caller's assertion fails instead of a null pointer being used.
    static bool Tap(const std::string& button) {
        engine::Button* b = engine::UIQuery::FindButton(button);
        if (!b)
            return false;
        b->onClick().Invoke();
        Frame();
        return true;
    }
    static bool Shown(const char* name) {
        GameObject* go = Named(name);
        // An object under a hidden parent counts as not shown, and so does one that does not
        // exist.
        return go && go->activeInHierarchy();
    }
    /// Sells what stands on the spot, through the cut-scene and the deal's button.
    void SellAndCarryOn() {
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // goes on to its own checks.
        ASSERT_TRUE(Tap("SellBtn"));
        // Long enough for the cut-scene to end, as the deal's panel appears only after it.
        Advance(6.5f);
        ASSERT_TRUE(Shown("SuccefulDeal"));
        ASSERT_TRUE(Tap("ContinueBtn"));
    }

    game::TriggerDetactor* spot = nullptr;
    int made = 0;
};

TEST_F(Showroom, TheSpotStopsTheVehicleItTakesAndNoOtherUntilASaleEnds) {
    ASSERT_NE(spot, nullptr);
    GameObject* first = Sedan();
    GameObject* second = Sedan();
    Arrive(first);
    EXPECT_EQ(spot->trigerdObject.Get(), first);
    EXPECT_TRUE(first->GetComponent<engine::Rigidbody>()->isKinematic()) << "stopped dead";
    EXPECT_TRUE(Shown("Welcomepanel"));
    EXPECT_FALSE(Shown("HUDCanvas"));

    ASSERT_TRUE(Tap("DeclineBtn"));
    EXPECT_FALSE(first->GetComponent<engine::Rigidbody>()->isKinematic()) << "let go";
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    // The declined car has to be gone before the spot comes back, or it would be taken again at
    // once.
    first->transform()->SetPosition({44.0f, 0.0f, -12.0f});  // driven off
    Advance(15.5f);
    ASSERT_TRUE(spot->gameObject()->activeSelf());

    // Another vehicle while the declined one is remembered: neither is touched, only the message.
    Arrive(second);
    // Declining lets the car go but does not clear the memory of it, and that is what turns the
    // second car away.
    EXPECT_EQ(spot->trigerdObject.Get(), first);
    EXPECT_FALSE(second->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(first->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(Shown("Welcomepanel"));
    EXPECT_TRUE(Shown("MessagePopUp"));

    // The declined one brought back is taken again.
    second->transform()->SetPosition({44.0f, 0.0f, -4.0f});
    // The second car is moved off first, then the message is given time to close, so the next
    // arrival starts with a free spot and no popup.
    Advance(6.0f);
    EXPECT_FALSE(Shown("MessagePopUp"));
    Arrive(first);
    EXPECT_TRUE(Shown("Welcomepanel"));
    SellAndCarryOn();
    EXPECT_EQ(spot->trigerdObject.Get(), nullptr) << "forgotten once sold";
    // The same wait as after a decline. This time the second car is accepted, since the sale has
    // cleared the remembered one.
    Advance(15.5f);
    Arrive(second);
    EXPECT_EQ(spot->trigerdObject.Get(), second);
}

TEST_F(Showroom, SalesFillTheGarageSlotsFrontToBackThenHideTheCopies) {
    // Three places 4 m apart along x. The fourth sale has index 3, equal to the size of the list,
    // so it takes the other branch: a copy is still made, but stays inactive.
    const std::vector<Vector3> slots = {{40.0f, 0.0f, -48.7f}, {44.0f, 0.0f, -48.7f}, {48.0f, 0.0f, -48.7f}};
    for (std::size_t sale = 0; sale < 4; ++sale) {
        SCOPED_TRACE("sale " + std::to_string(sale + 1));
        Arrive(Sedan());
        ASSERT_TRUE(Shown("Welcomepanel"));
        SellAndCarryOn();
        GameObject* copy = game::ShowRoom::instance->Replacement.Get();
        ASSERT_NE(copy, nullptr);
        if (sale < slots.size()) {
            EXPECT_TRUE(copy->activeSelf());
            EXPECT_LT(Vector3::Distance(copy->transform()->position(), slots[sale]), 0.01f);
        } else {
            EXPECT_FALSE(copy->activeSelf()) << "no slot left: the copy is not shown";
        }
        Advance(15.5f);
    }
}

TEST_F(Showroom, TheCopyIsAStillModelInTheSoldCarsPaintAndThePriceIsPaidWhenThePlayerCarriesOn) {
    GameObject* car = Sedan();
    // A record priced 5000 in place of the sedan's.
    auto specs = std::make_shared<game::CarSpecs>(*car->GetComponent<game::CarInfo>()->carSpecs);
    // The price is changed on a copy of the record, because the original is held by a shared
    // pointer and other sedans may use it too.
    specs->Price = 5000;
    car->GetComponent<game::CarInfo>()->carSpecs = specs;
    // Read before the sale, to have the sold car's own colour to compare the copy with.
    const engine::Color paint =
        car->transform()->Find("Body")->GetComponent<engine::Renderer>()->sharedMaterial()->color;
    const int before = game::Wallet::Balance();

    Arrive(car);
    ASSERT_TRUE(Tap("SellBtn"));
    Advance(6.5f);
    EXPECT_EQ(Named("Price")->GetComponent<engine::Text>()->text(), "5000$");
    // The character's showroom model stands at its place, played by the cut-scene's track.
    const game::ShowRoomData* data = game::ShowRoom::instance->showroomdata.Get();
    ASSERT_NE(data->chr.Get(), nullptr);
    EXPECT_EQ(data->chr->transform()->parent(), data->playerpawnPosition.Get());
    // The whole history is compared, so a trigger that is missing, repeated or out of order fails.
    EXPECT_EQ(data->chr->triggerHistory(), (std::vector<std::string>{"Idle", "WalkToCar", "HandOverKeys"}));
    EXPECT_EQ(game::Wallet::Balance(), before) << "not before the player carries on";
    ASSERT_TRUE(Tap("ContinueBtn"));
    // The money arrives with the continue button, not with the sale or the end of the cut-scene.
    EXPECT_EQ(game::Wallet::Balance(), before + 5000);

    GameObject* copy = game::ShowRoom::instance->Replacement.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Find("Body")->GetComponent<engine::Renderer>()->sharedMaterial()->color,
              paint);
    // Without a body and a drive source the copy can neither roll nor be driven, while the
    // colliders keep it solid.
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(copy->GetComponent<game::VKTDriveSource>(), nullptr);
    EXPECT_FALSE(copy->GetComponents<engine::Collider>().empty()) << "its shape stays";
    EXPECT_FALSE(car->activeSelf()) << "the sold car went back";
}

TEST_F(Showroom, TheFaderClearsAtSeventyPercentAndStopsTowardsBlackAtAQuarter) {
    game::ScreenFader* fader = game::ScreenFader::instance.Get();
    ASSERT_NE(fader, nullptr);
    engine::Image* image = fader->FadeImg.Get();
    fader->startfading();
    Frame();
    const float first = image->color().a;
    // One frame after the start the image is still nearly opaque but no longer fully so, which
    // shows that the blend has begun.
    EXPECT_GT(first, 0.95f);
    EXPECT_LT(first, 1.0f);
    float last = first;
    int frames = 0;
    // `last` holds the alpha from before each frame, so at the end it is the value just before the
    // image cleared. The limit of 600 frames keeps a fade that never finishes from hanging the
    // test.
    while (fader->sceneStarting && frames++ < 600) {
        last = image->color().a;
        Frame();
    }
    // The fade does not run down to zero: from a value still above `kClearAt` the next frame jumps
    // straight to fully clear and hides the image.
    EXPECT_GT(last, game::ScreenFader::kClearAt) << "blended only down to 70 per cent";
    EXPECT_EQ(image->color(), engine::Color::clear());
    EXPECT_FALSE(image->gameObject()->activeSelf());

    int raised = 0;
    fader->OnFadeToBlack.AddListener([&] {
        ++raised;
        // Checked inside the listener, since the alpha at the moment of the event is what counts
        // and the image is hidden afterwards.
        EXPECT_GE(image->color().a, game::ScreenFader::kBlackAt);
        EXPECT_LT(image->color().a, 0.3f);
    });
    fader->StartFadeBack();
    Advance(2.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

}  // namespace
