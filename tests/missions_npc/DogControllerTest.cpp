/*
 * Checks the dog companion from the thrown ball's path up to the full fetch loop in a loaded
 * scene. The arc test builds a thrower and a DogController by hand and samples the ball frame by
 * frame. The other tests load the world, press the same button a player would, step the clock and
 * read back state, label, saved throw count and ad toast. LoadWorld has to run before the helpers
 * that use dog or gc, because it fills those pointers.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/PetContent.h"
#include "flow/MGameController.h"
#include "missions_npc/DogController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIQuery.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::PlayerPrefs;
using engine::Vector3;
using game::DogController;
using State = DogController::DogState;

// --- the throw's arc, on a bare stage ---------------------------------------------------------

class BallArc : public GameTest {
protected:
    BallArc() { content::RegisterPetContent(); }
};

// Each case compares the sampled flight with a straight line from hand to landing point: distance
// covered, sideways drift and greatest height above that line.
TEST_F(BallArc, TheBallLandsThrowDistanceAheadOfTheBallPointOneUnitLowerWithItsApexAtMidFlight) {
    struct Case {
        float distance, height, time;
    };
    for (const Case c : {Case{10.0f, 2.0f, 1.0f}, Case{6.0f, 0.5f, 0.5f}, Case{15.0f, 4.0f, 1.5f}}) {
        SCOPED_TRACE(c.distance);
        auto* thrower = engine::GameObject::Create("Thrower");
        // A quarter turn about y takes forward off the z axis and onto x, so a throw that ignored
        // the thrower's rotation would miss the expected landing point.
        thrower->transform()->SetPositionAndRotation({5.0f, 0.0f, -3.0f},
                                                     engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto* arm = thrower->AddComponent<kits::Animator>();
        auto* hand = engine::GameObject::Create("BallPoint", thrower->transform());
        hand->transform()->SetLocalPosition({0.45f, 1.4f, 0.45f});

        auto* companion = engine::GameObject::Create("Dog");
        // The prefab and throw settings are filled in while the object is inactive, so they are
        // already there when it is activated. player and ballSpawnPoint are set after activation,
        // so Throw sees exactly these two.
        companion->SetActive(false);
        auto* dog = companion->AddComponent<DogController>();
        dog->ballPrefabs = {engine::Resources::Load(content::PetTemplates::kTennisBall)};
        dog->throwDistance = c.distance;
        dog->throwHeight = c.height;
        dog->throwTime = c.time;
        companion->SetActive(true);
        dog->player = thrower->transform();
        dog->ballSpawnPoint = hand->transform();

        dog->Throw();
        EXPECT_EQ(dog->state, State::Disabled);
        EXPECT_EQ(arm->lastTrigger(), "Throw");
        const Vector3 start = hand->transform()->position();
        // The hand is at height 1.4, so the landing point is at 0.4, whatever the distance.
        const Vector3 end = start + thrower->transform()->forward() * c.distance - Vector3::up();
        std::vector<Vector3> flight;
        // The ball does not exist during the wind-up, so those frames add no sample. The loop
        // gives up after 180 frames, and needs two samples before it accepts a landing.
        for (int frame = 0; frame < 60 * 3; ++frame) {
            Frame();
            if (dog->currentBall)
                flight.push_back(dog->currentBall->transform()->position());
            if (flight.size() > 1 && Vector3::Distance(flight.back(), end) < 1e-3f)
                break;
        }
        ASSERT_FALSE(flight.empty()) << "a ball after the wind-up";
        EXPECT_LT(Vector3::Distance(flight.front(), start), 1e-3f);
        EXPECT_LT(Vector3::Distance(flight.back(), end), 1e-3f) << "lands exactly there";
        float apex = 0.0f;
        for (const Vector3& p : flight) {
            const Vector3 flat{end.x - start.x, 0.0f, end.z - start.z};
            // Projects the ball's ground offset onto the whole ground path, giving 0 at the hand
            // and 1 at the landing point. For the 10 m throw, a ball 2.5 m ahead gives 25 / 100 =
            // 0.25.
            const float r =
                Vector3::Dot(Vector3{p.x - start.x, 0.0f, p.z - start.z}, flat) / flat.sqrMagnitude();
            // The line drops one unit over the flight, so at r = 0.25 it is at 1.4 - 0.25 = 1.15.
            // The apex is measured from this sloping line, not from the hand.
            const Vector3 onLine = Vector3::LerpUnclamped(start, end, r);
            EXPECT_NEAR(Vector3::Distance({p.x, 0, p.z}, {onLine.x, 0, onLine.z}), 0.0f, 1e-3f)
                << "no sideways drift";
            apex = std::max(apex, p.y - onLine.y);
        }
        EXPECT_NEAR(apex, c.height, 1e-3f);
        engine::Object::Destroy(thrower);
        engine::Object::Destroy(companion);
        if (dog->currentBall)
            engine::Object::Destroy(dog->currentBall.Get());
        // Runs a frame after the Destroy calls, before the next case creates objects with the same
        // names.
        Frame();
    }
}

// --- the companion in the open world ---------------------------------------------------------

class Companion : public adstest::AdsTest {
protected:
    Companion() {
        content::RegisterAll();
        StartNetworks();
    }
    // Kept out of the constructor so that a test can store preferences before the scene is loaded.
    // Calling it again replaces toast, gc and dog, so pointers taken from an earlier load must not
    // be reused.
    void LoadWorld() {
        engine::SceneManager::LoadSceneNow("OpenWorld");
        // The layer's own panel lives in the splash scene, which this world was not started from.
        toast = engine::GameObject::Create("AdNotAvailableToast");
        toast->SetActive(false);
        ads->AdNotAvailableToast = toast;
        Advance(1.0f);
        gc = game::MGameController::Instance.Get();
        dog = engine::Object::FindObjectOfType<DogController>(true);
        // A failed ASSERT leaves this helper only; the calling test continues with its next line.
        ASSERT_TRUE(gc && gc->player && dog);
    }
    // False means either that no such button was found or that Press refused.
    static bool Tap(const std::string& name) {
        engine::Button* button = engine::UIQuery::FindButton(name);
        return button && button->Press();
    }
    // The placeholder matches none of the expected labels, so a missing text shows up as a failed
    // comparison instead of a null access.
    std::string Label() const { return dog->AdText ? dog->AdText->text() : "<no label>"; }
    /// Runs the clock until the pet is following again (a fetch takes a few seconds).
    void UntilFollowing() {
        // Returns at once if the state is already Follow, so a test runs a frame after a tap to
        // let the throw begin before waiting here. The cap is 1200 frames.
        for (int i = 0; i < 60 * 20 && dog->state != State::Follow; ++i)
            Frame();
        ASSERT_EQ(dog->state, State::Follow);
    }
    static bool Sent(const std::string& event) {
        for (const auto& e : sdk::ScriptedAnalytics::Events())
            if (e.name == event)
                return true;
        return false;
    }
    // Worked out from the player's current pose on every call, so it stays valid after the player
    // has been moved.
    Vector3 SidePoint() const {
        return gc->player->position() - gc->player->right() * dog->followDistance + Vector3::up() * 0.5f;
    }

    engine::GameObject* toast = nullptr;
    game::MGameController* gc = nullptr;
    DogController* dog = nullptr;
};

// Follows the label through 2, 1 and AD. Between the two counted throws it taps once with the ball
// in flight and once during the fetch, and neither tap may use up a throw.
TEST_F(Companion, ANewPlayerHasTwoFreeThrowsThenTheButtonAsksForAVideo) {
    LoadWorld();
    EXPECT_EQ(Label(), "2");
    ASSERT_TRUE(Tap("fetchButton"));
    Frame();
    EXPECT_EQ(Label(), "1");
    EXPECT_TRUE(Sent("Ball_Thrown_Free"));
    Advance(0.8f);
    ASSERT_TRUE(dog->currentBall);
    EXPECT_TRUE(Tap("fetchButton"));
    Frame();
    EXPECT_EQ(Label(), "1") << "a ball in flight: the button does nothing";
    Advance(2.5f);
    ASSERT_EQ(dog->state, State::Fetch);
    Tap("fetchButton");
    Frame();
    EXPECT_EQ(Label(), "1") << "a ball being fetched: nothing either";
    UntilFollowing();
    ASSERT_TRUE(Tap("fetchButton"));
    Frame();
    EXPECT_EQ(Label(), "AD");
    UntilFollowing();
    EXPECT_EQ(PlayerPrefs::GetInt("FreeThrows"), 0);
}

// Each case starts with no free throws and one source at most. A source grants three throws and
// the tap uses one at once, so 3 - 1 = 2 remain in the preferences and on the label.
TEST_F(Companion, WithNoFreeThrowsAVideoOrAnInterstitialGivesThreeThrowsAndRidesFreeStandsInForBoth) {
    LoadWorld();
    struct Case {
        const char* name;
        bool video, interstitial, ridesFree;
        bool throws;
    };
    const Case cases[] = {
        {"video", true, false, false, true},
        {"interstitial", false, true, false, true},
        {"rides free", false, false, true, true},
        {"nothing", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a throw under way, and a tap during a fetch does
        // nothing.
        UntilFollowing();
        Advance(2.0f);  // past the layer's guard against double taps
        PlayerPrefs::SetInt("FreeThrows", 0);
        toast->SetActive(false);
        max->rewardedReady = c.video;
        admob->interstitialReady = c.interstitial;
        ads->InterstitialTimer = 0.0f;
        ads->IsRidesFree = c.ridesFree;
        ASSERT_TRUE(Tap("fetchButton"));
        // Only the video waits for a reward callback; the other cases are settled by the frame
        // after the tap.
        if (c.video) {
            Frame();
            EXPECT_EQ(dog->state, State::Follow) << "nothing until the video is watched";
            ads->InvokeReward();
        }
        Frame();
        // Disabled is the state Throw puts the dog in, so here it shows that a ball was thrown.
        EXPECT_EQ(dog->state == State::Disabled, c.throws);
        EXPECT_EQ(PlayerPrefs::GetInt("FreeThrows"), c.throws ? 2 : 0)
            << "the throw given at once is not counted";
        EXPECT_EQ(Label(), c.throws ? "2" : "AD");
        EXPECT_EQ(toast->activeSelf(), !c.throws);
    }
    EXPECT_TRUE(Sent("Ball_Thrown_RV"));
}

TEST_F(Companion, ThePetSettlesAtThePlayersLeftAndKeepsUpUnseenAt200WhileHeIsHidden) {
    LoadWorld();
    Advance(2.0f);
    EXPECT_LT(Vector3::Distance(dog->transform()->position(), SidePoint()), 0.05f);
    // A dot product above 0.99 allows roughly 8 degrees between the two directions.
    EXPECT_GT(Vector3::Dot(dog->transform()->forward(), gc->player->forward()), 0.99f) << "faces his way";
    ASSERT_TRUE(dog->pet && dog->animator);
    EXPECT_NEAR(dog->animator->GetFloat("Speed"), 0.0f, 0.05f);

    gc->isPlayerInCar = true;
    // The 60 m jump leaves a gap that the normal speed of 4 could not close in the half second
    // allowed below.
    gc->player->SetPosition(gc->player->position() + Vector3{0.0f, 0.0f, 60.0f});
    Frame();
    // Only the pet's own object is switched off. The controller's transform must go on following,
    // as the distance check below shows.
    EXPECT_FALSE(dog->pet->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dog->followSpeed, 200.0f);
    Advance(0.5f);
    EXPECT_LT(Vector3::Distance(dog->transform()->position(), SidePoint()), 0.05f)
        << "60 m in well under half a second";
    EXPECT_GT(dog->animator->GetFloat("Speed"), 0.0f);

    gc->isPlayerInCar = false;
    Frame();
    EXPECT_TRUE(dog->pet->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dog->followSpeed, 4.0f);
}

TEST_F(Companion, PuttingThePetAwayMidFetchDropsTheBallAndBringingItBackPlacesItBehindThePlayer) {
    LoadWorld();
    ASSERT_TRUE(Tap("fetchButton"));
    // The ball gains a parent when it is picked up, so this stops in the middle of the carry,
    // within 600 frames.
    for (int i = 0; i < 60 * 10 && !(dog->currentBall && dog->currentBall->transform()->parent()); ++i)
        Frame();
    ASSERT_EQ(dog->state, State::Fetch) << "carrying the ball back";
    EXPECT_EQ(dog->animator->lastTrigger(), "Pickup");
    engine::GameObject* ball = dog->currentBall.Get();

    dog->SetDisabled(true);
    EXPECT_EQ(dog->state, State::Disabled);
    EXPECT_FALSE(dog->gameObject()->activeSelf());
    // Three seconds with the dog inactive show that the dropped ball is not cleared away in the
    // meantime.
    Advance(3.0f);
    ASSERT_TRUE(dog->currentBall) << "the ball stays in the world";
    EXPECT_TRUE(ball->activeInHierarchy() && !ball->transform()->parent());

    dog->SetDisabled(false);
    EXPECT_EQ(dog->state, State::Follow);
    // No frame runs after SetDisabled(false), so the call itself must have placed the dog here.
    const Vector3 behind = gc->player->position() - gc->player->forward() * dog->followDistance;
    EXPECT_LT(Vector3::Distance(dog->transform()->position(), behind), 0.01f);
    ASSERT_TRUE(Tap("fetchButton"));
    Frame();
    EXPECT_EQ(dog->state, State::Disabled) << "throws again";
}

// Index 1 brings its own yarn ball, while 2 and 9 fall back to the tennis ball. The index is
// stored before LoadWorld so that the loaded scene picks it up.
TEST_F(Companion, TheStoredPetIsShownEvenWhenLockedWithItsOwnBallOrTheFirstOne) {
    struct Case {
        int stored;
        const char* model;
        const char* ball;
    };
    for (const Case c :
         {Case{1, "PetKitty(Clone)", "YarnBall(Clone)"}, Case{2, "PetHusky(Clone)", "TennisBall(Clone)"},
          Case{9, "PetBeagle(Clone)", "TennisBall(Clone)"}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("CurrentPetIndex", c.stored);
        LoadWorld();
        ASSERT_TRUE(dog->pet);
        EXPECT_EQ(dog->pet->gameObject()->name(), c.model);
        EXPECT_EQ(dog->pet->gameObject()->transform()->parent(), dog->transform());
        dog->Throw();
        // Long enough for the wind-up to end and the ball to appear. The fetch is not waited for,
        // since the next case loads the scene afresh.
        Advance(0.6f);
        ASSERT_TRUE(dog->currentBall);
        EXPECT_EQ(dog->currentBall->name(), c.ball);
    }
}

}  // namespace
