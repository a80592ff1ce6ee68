/*
 * Puts small street-prop scripts through real physics steps and clock time. The fixture lays
 * ground and a resting bin, Throw() knocks the bin with a tagged ball, and Away() and AtRest()
 * measure how far it is from its rest pose. Walker(), Trigger() and WalkThrough() do the same job
 * for trigger volumes. Many checks sit just before and just after a deadline, so the time spent
 * inside Throw() counts towards them.
 */
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player_vehicles/Animationtexture.h"
#include "player_vehicles/MTRigid.h"
#include "player_vehicles/ParticleCollider.h"
#include "player_vehicles/RigidObject.h"
#include "player_vehicles/ToggleActiveState.h"
#include "player_vehicles/WaterTrigger_sk.h"
#include "player_vehicles/WaterfallUVScroller.h"
#include "tests/support/GameTest.h"

// Street props on a patch of ground: knocked with thrown balls of each tag, walked into by a
// tagged body, scrolled by the clock.

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kRest{0.0f, 0.0f, 0.0f};

class PhysicsProps : public GameTest {
protected:
    PhysicsProps() {
        GameObject* ground = GameObject::Create("Ground");
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({40.0f, 1.0f, 40.0f});
        // The ground's top lies at y = 0 (centre -0.5, height 1), and the bin's box also starts at
        // y = 0, so the bin stands flush and neither drops nor gets pushed out.
        box->SetCenter({0.0f, -0.5f, 0.0f});

        prop = GameObject::Create("Bin");
        prop->transform()->SetPosition(kRest);
        auto* shape = prop->AddComponent<engine::BoxCollider>();
        shape->SetSize({0.6f, 1.0f, 0.6f});
        shape->SetCenter({0.0f, 0.5f, 0.0f});
        body = prop->AddComponent<engine::Rigidbody>();
        body->SetMass(20.0f);
        bin = prop->AddComponent<game::RigidObject>();
        // Gives the bin time to settle and fall asleep before a test touches it.
        Advance(0.5f);
    }

    /// A heavy ball of `tag` thrown at the bin from the west; gone again half a second later.
    void Throw(const std::string& tag) {
        GameObject* ball = GameObject::Create("Ball");
        ball->SetTag(tag);
        // Aimed from where the bin is now, so a second throw also hits a bin that has already been
        // knocked away. The gap between the surfaces is 2 - 0.3 - 0.3 = 1.4 m, which at 12 m/s
        // takes about 0.12 s.
        ball->transform()->SetPosition(prop->transform()->position() + Vector3{-2.0f, 0.6f, 0.0f});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* rb = ball->AddComponent<engine::Rigidbody>();
        rb->SetMass(200.0f);
        // Without gravity the ball keeps its height of 0.6 m until it strikes.
        rb->SetUseGravity(false);
        rb->SetVelocity({12.0f, 0.0f, 0.0f});
        Advance(0.5f);
        engine::Object::Destroy(ball);
        Frame();
    }
    float Away() const { return Vector3::Distance(prop->transform()->position(), kRest); }
    // Compares the pose only, within 1 mm and 0.1 degrees. Whether the body sleeps is a separate
    // check.
    bool AtRest() const {
        return Away() < 1e-3f && engine::Quaternion::Angle(prop->transform()->rotation(),
                                                           engine::Quaternion::identity()) < 0.1f;
    }

    GameObject* prop = nullptr;
    engine::Rigidbody* body = nullptr;
    game::RigidObject* bin = nullptr;
};

TEST_F(PhysicsProps, TheBinRestsAsleepWithItsRestPoseKeptOutOfSight) {
    EXPECT_TRUE(body->IsSleeping());
    ASSERT_TRUE(bin->go);
    EXPECT_FALSE(bin->go->activeSelf()) << "the marker takes part in nothing";
    EXPECT_EQ(bin->go->transform()->position(), kRest);
    // Held as a Ref, which can still be tested after the object behind it is gone.
    const engine::Ref<GameObject> marker = bin->go;
    engine::Object::Destroy(prop);
    Frame();
    EXPECT_FALSE(marker) << "the marker goes with its prop";
}

struct KnockCase {
    const char* tag;
    bool putBack;
};

class KnockedBin : public PhysicsProps, public testing::WithParamInterface<KnockCase> {};

TEST_P(KnockedBin, OnlyThePlayerAndTheTrafficGetItPutBackSevenSecondsLater) {
    Throw(GetParam().tag);
    ASSERT_GT(Away(), 0.5f) << "knocked";
    EXPECT_EQ(bin->isRunning, GetParam().putBack);
    // Throw() has already used 0.5 s, so this stops short of the seven-second reset and the next
    // second carries past it.
    Advance(6.0f);  // 6.5 s after the hit
    EXPECT_FALSE(AtRest());
    Advance(1.0f);
    if (!GetParam().putBack) {
        EXPECT_GT(Away(), 0.5f) << "it stays where it ended up";
        return;
    }
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_FALSE(bin->isRunning);
    Advance(2.0f);
    EXPECT_TRUE(AtRest()) << "and stays up";
}

// The tag doubles as the test's name, so a new tag must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tags, KnockedBin,
                         testing::Values(KnockCase{"Player", true}, KnockCase{"TrafficCar", true},
                                         KnockCase{"Pedestrain", false}, KnockCase{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PhysicsProps, ASecondHitRestartsTheSevenSecondsAndTheBinIsPutBackOnce) {
    Throw("Player");
    Advance(4.5f);  // the second hit comes 5 s after the first
    Throw("Player");
    // The second throw began at 5 s and took 0.5 s, so the clock now reads 7.5 s. The first hit's
    // reset, due at about 7.1 s, would have shown by now.
    Advance(2.0f);  // 7.5 s after the first hit
    EXPECT_GT(Away(), 0.5f) << "the first reset was called off";
    EXPECT_TRUE(bin->isRunning);
    Advance(5.0f);  // 7.5 s after the second
    EXPECT_TRUE(AtRest());

    Throw("Untagged");  // knocked by something else after the reset
    ASSERT_GT(Away(), 0.5f);
    // Well over seven seconds, so a leftover reset would have fired and put the bin back.
    Advance(10.0f);
    EXPECT_GT(Away(), 0.5f) << "no second reset was left behind";
}

TEST_F(PhysicsProps, AResetPendingWhenTheBinIsHiddenIsDropped) {
    Throw("Player");
    prop->SetActive(false);
    // Hiding the bin clears the flag at once, with no frame in between.
    EXPECT_FALSE(bin->isRunning);
    Advance(8.0f);
    prop->SetActive(true);
    Advance(1.0f);
    EXPECT_GT(Away(), 0.5f) << "a hidden prop is not moved";
    // A fresh hit must still start a reset after one was dropped, and it returns the bin to its
    // original pose, not to where it lay when hidden.
    Throw("TrafficCar");
    Advance(7.5f);
    EXPECT_TRUE(AtRest());
}

TEST_F(PhysicsProps, DebrisLivesTwoSecondsEachTimeItIsShown) {
    GameObject* debris = GameObject::Create("Debris");
    debris->AddComponent<game::MTRigid>();
    Advance(1.0f);
    debris->SetActive(false);
    Advance(0.5f);
    debris->SetActive(true);  // 1.5 s after the first showing
    // The clock reads 2.5 s, past the 2 s deadline of the first showing. The second showing began
    // at 1.5 s and ends at 3.5 s, and the last check is made at 3.6 s.
    Advance(1.0f);
    EXPECT_TRUE(debris->activeSelf()) << "the first showing's call does not cut the second short";
    Advance(1.1f);
    EXPECT_FALSE(debris->activeSelf());
}

/// A body tagged `tag` that walks east through the trigger at x = 0.
GameObject* Walker(const std::string& tag) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag(tag);
    walker->transform()->SetPosition({-4.0f, 1.0f, 0.0f});
    walker->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    auto* rb = walker->AddComponent<engine::Rigidbody>();
    // Kinematic, so it is moved only by WalkThrough() and keeps its height without any ground
    // under it.
    rb->SetIsKinematic(true);
    return walker;
}

void WalkThrough(GameObject* walker) {
    // 80 steps of 0.1 m carry the walker 8 m, from x = -4 to x = 4, in and out of a trigger that
    // spans -1 to 1. Each move needs its physics step, as MovePosition() takes effect there.
    for (int i = 0; i < 80; ++i) {
        walker->GetComponent<engine::Rigidbody>()->MovePosition(walker->transform()->position() +
                                                                Vector3{0.1f, 0.0f, 0.0f});
        engine::Runtime::Step(0.02f);
    }
}

GameObject* Trigger(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    box->SetIsTrigger(true);
    return go;
}

TEST_F(PhysicsProps, ThePlayerArrivingSwitchesTheTargetOnAndTouchingAnEffectHidesIt) {
    for (const char* tag : {"Untagged", "Player"}) {
        SCOPED_TRACE(tag);
        GameObject* target = GameObject::Create("Light");
        GameObject* arrival = Trigger("Arrival");
        arrival->AddComponent<game::ToggleActiveState>()->targetObject = target;
        GameObject* effect = Trigger("Sparkles");
        // At z = 3 this box spans 2 to 4 while the arrival box spans -1 to 1, so a walker of
        // radius 0.4 touches just one of them per pass.
        effect->transform()->SetPosition({0.0f, 1.0f, 3.0f});
        effect->AddComponent<game::ParticleCollider>();
        Frame();
        EXPECT_FALSE(target->activeSelf()) << "off from the start";

        GameObject* walker = Walker(tag);
        WalkThrough(walker);
        walker->transform()->SetPosition({-4.0f, 1.0f, 3.0f});
        WalkThrough(walker);
        const bool player = std::string(tag) == "Player";
        EXPECT_EQ(target->activeSelf(), player);
        EXPECT_EQ(effect->activeSelf(), !player);
        // The second tag builds the same set again in the same places, so nothing of this pass may
        // remain.
        for (GameObject* go : {target, arrival, effect, walker})
            engine::Object::Destroy(go);
        Frame();
    }
}

TEST_F(PhysicsProps, ASwitchWithoutATargetDoesNothing) {
    auto* toggle = Trigger("Arrival")->AddComponent<game::ToggleActiveState>();
    Frame();
    // Covers both ways in: the direct call here and the trigger on the next line.
    toggle->ToggleActive(true);
    WalkThrough(Walker("Player"));
    // The clipped word matches both "Error" and "error".
    EXPECT_EQ(log.Count("rror"), 0);
}

TEST_F(PhysicsProps, TheWaterVolumeSwitchesItsBoxBackOnAtTheNextPhysicsStep) {
    GameObject* water = Trigger("Water");
    water->AddComponent<game::WaterTrigger_sk>();
    auto* box = water->GetComponent<engine::BoxCollider>();
    Frame();
    box->SetEnabled(false);
    // A single physics step, not a frame, is what has to bring the box back.
    engine::Runtime::Step(0.02f);
    EXPECT_TRUE(box->enabled());
}

TEST_F(PhysicsProps, TheScrollersMoveTheMainTextureWithTheClock) {
    GameObject* fall = GameObject::Create("Waterfall");
    auto* fallRenderer = fall->AddComponent<engine::Renderer>();
    auto* uv = fall->AddComponent<game::WaterfallUVScroller>();
    uv->speedX = 0.25f;
    GameObject* arrow = GameObject::Create("Arrow");
    auto* arrowRenderer = arrow->AddComponent<engine::Renderer>();
    arrow->AddComponent<game::Animationtexture>();
    Advance(2.0f);
    const engine::Vector2 fallOffset = fallRenderer->material().GetTextureOffset("_MainTex");
    // 0.25 a second for 2 s gives 0.5. The tolerance of 0.02 leaves room for a frame or so of
    // timing.
    EXPECT_NEAR(fallOffset.x, 0.5f, 0.02f);
    EXPECT_NEAR(fallOffset.y, 1.0f, 0.02f) << "0.5 a second up by default";
    EXPECT_NEAR(arrowRenderer->material().GetTextureOffset("_MainTex").x, -1.0f, 0.02f);

    // Off, the arrow's offset keeps counting but is not shown, so it jumps on when shown again.
    arrowRenderer->SetEnabled(false);
    Advance(2.0f);
    // The hidden arrow's counter has run on to -0.5 x 4 s = -2, but the material still holds the
    // -1 written before the renderer went off.
    EXPECT_NEAR(arrowRenderer->material().GetTextureOffset("_MainTex").x, -1.0f, 0.02f);
    arrowRenderer->SetEnabled(true);
    Frame();
    EXPECT_NEAR(arrowRenderer->material().GetTextureOffset("_MainTex").x, -2.0f, 0.02f);

    // A scroller without a renderer only counts.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<game::WaterfallUVScroller>();
    bare->AddComponent<game::Animationtexture>();
    Advance(1.0f);
    // Read from the counter itself, as there is no material to look at: 0.5 a second for 1 s.
    EXPECT_NEAR(bare->GetComponent<game::WaterfallUVScroller>()->timeWentY, 0.5f, 0.02f);
}

}  // namespace
