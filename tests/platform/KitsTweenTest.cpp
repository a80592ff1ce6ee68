/*
 * Checks how tweens read their start value, advance, loop, end and report completion. Tests start
 * a tween on a component of the fixture, step the clock with Advance and compare the property with
 * the value expected at that moment. Running tweens sit in one shared registry, which Count,
 * CountOf and Kill look into, so a test can tell a finished tween from one that merely stopped
 * changing its target. Handles stay usable after their tween has ended, but then do nothing.
 */
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Tween.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {

using kits::LoopType;
using kits::Tween;

class KitsTween : public GameTest {
protected:
    // Members are initialised in the order they are declared, so the panel must stay above the
    // group that is added to it.
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
    engine::Image* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
};

TEST_F(KitsTween, AFadeRunsInGameTimeFromTheValueItFindsAndCompletesOnce) {
    group->SetAlpha(0.2f);
    int completed = 0;
    Tween::Fade(group, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    group->SetAlpha(0.0f);  // read when the tween first runs, not when it is made
    Advance(0.5f);
    // Halfway from 0 to 1 is 0.5; had the tween kept the 0.2 it was made with, alpha would be 0.6
    // here.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);

    engine::Time::SetTimeScale(0);
    Advance(5.0f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
    EXPECT_EQ(completed, 0);

    engine::Time::SetTimeScale(1);
    // Half a second was played before the stop, so 0.6 s more passes the end of the 1 s fade.
    Advance(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Advance(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(KitsTween, AnUnscaledTweenMovesWhileTheGameIsStopped) {
    engine::Time::SetTimeScale(0);
    Tween::Scale(panel->transform(), 3.0f, 1.0f).SetUnscaled();
    Advance(1.1f);
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{3, 3, 3}));
}

TEST_F(KitsTween, YoyoLoopsGoThereAndBackAndRestWhereTheLastLoopEnds) {
    struct Case {
        int loops;
        LoopType type;
        float atOneAndAHalf;  // alpha 1.5 s in (loops of 1 s from 0 to 1)
        // A negative value is no alpha but marks a case that never comes to rest.
        float atRest;         // alpha once all loops are over
    };
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.5f, 0.0f},
        {3, LoopType::Yoyo, 0.5f, 1.0f},
        {2, LoopType::Restart, 0.5f, 1.0f},
        {-1, LoopType::Yoyo, 0.5f, -1.0f},  // never rests
    };
    for (const Case& c : cases) {
        group->SetAlpha(0.0f);
        // Ends whatever an earlier case left running, so that CountOf sees this case's tween
        // alone.
        Tween::Kill(group);
        Tween::Fade(group, 1.0f, 1.0f).SetLoops(c.loops, c.type);
        Advance(1.25f);
        const float quarterPast = group->alpha();
        // At 1.5 s both loop types stand at 0.5, so only this sample tells them apart: a quarter
        // into the second loop Yoyo is on its way back at 0.75 while Restart has climbed again to
        // 0.25.
        EXPECT_NEAR(quarterPast, c.type == LoopType::Yoyo ? 0.75f : 0.25f, 0.03f) << c.loops;
        Advance(0.25f);
        EXPECT_NEAR(group->alpha(), c.atOneAndAHalf, 0.03f) << c.loops;
        Advance(20.0f);
        if (c.atRest >= 0) {
            EXPECT_FLOAT_EQ(group->alpha(), c.atRest) << c.loops;
            EXPECT_EQ(Tween::CountOf(group), 0) << c.loops;
        } else {
            EXPECT_EQ(Tween::CountOf(group), 1);
        }
    }
}

TEST_F(KitsTween, KillingATargetEndsOnlyItsTweensWithoutTheirCallbacks) {
    bool called = false;
    Tween::Fade(group, 0.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { called = true; });
    Tween::Scale(panel->transform(), 2.0f, 1.0f);
    Tween::Recolor(image, engine::Color::red(), 1.0f);
    Advance(0.5f);

    // A plain kill leaves alpha where it was, while the completing kill below first moves the icon
    // to its end colour.
    EXPECT_EQ(Tween::Kill(group), 1);
    EXPECT_EQ(Tween::Kill(image, /*complete=*/true), 1);
    EXPECT_EQ(image->color(), engine::Color::red());
    const float alpha = group->alpha();
    Advance(1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), alpha);
    EXPECT_FALSE(called);
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{2, 2, 2}));  // the transform's ran on
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(KitsTween, ADelayedTweenReadsItsStartWhenTheDelayIsOver) {
    // Fade in over 2 s and, 2 s later, out over 2 s: the second starts from the first's end.
    image->SetColor({1, 1, 1, 0});
    Tween::Fade(image, 1.0f, 2.0f);
    // Both fades sit on the same image from the start. At 3 s the second is halfway from 1 to 0;
    // had it read its start when made, it would run from 0 to 0 and never show 0.5.
    auto out = Tween::Fade(image, 0.0f, 2.0f).SetDelay(2.0f);
    Advance(3.0f);
    EXPECT_NEAR(image->color().a, 0.5f, 0.03f);
    EXPECT_TRUE(out.IsActive());
    Advance(1.1f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(out.IsActive());
}

TEST_F(KitsTween, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    // Looping without end, it can only be stopped here by the loss of its target.
    auto handle = Tween::LocalMoveY(panel->transform(), 5.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Advance(0.2f);
    engine::Object::Destroy(panel);
    Advance(0.5f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tween::Count(), 0);
    handle.SetLoops(3).Kill(true);  // no-ops on an ended tween
}

TEST_F(KitsTween, ANullTargetIsRefusedAndItsHandleDoesNothing) {
    // The cast picks the CanvasGroup overload, since a bare nullptr would also fit the one for
    // images.
    auto handle = Tween::Fade(static_cast<engine::CanvasGroup*>(nullptr), 1.0f, 1.0f).SetLoops(-1);
    EXPECT_TRUE(log.Contains("Tween.Fade: the target is null"));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(KitsTween, ACompletionCallbackMayChainTheNextTweenOnTheSameTarget) {
    group->SetAlpha(0.0f);
    float alphaAtEnd = -1;
    // The end value must be written before the callback runs, and the callback must be able to add
    // a tween while the finished one is being retired. The new fade starts at about 0.5 s, so it
    // is the one counted at 0.55 s and is over by 1.15 s.
    Tween::Fade(group, 1.0f, 0.5f).OnComplete([this, &alphaAtEnd] {
        alphaAtEnd = group->alpha();
        Tween::Fade(group, 0.0f, 0.5f);
    });
    Advance(0.55f);
    EXPECT_FLOAT_EQ(alphaAtEnd, 1.0f);
    EXPECT_EQ(Tween::CountOf(group), 1);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace

namespace {

TEST_F(KitsTween, ASpriteTintPingPongsWithoutEndUntilKilled) {
    auto* sprite = engine::GameObject::Create("Marker")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(engine::Color::blue());
    const engine::Color to{1.0f, 1.0f, 1.0f, 0.0f};
    Tween::Recolor(sprite, to, 0.2f).SetLoops(-1, LoopType::Yoyo);
    Advance(0.2f);
    // The 0.1 tolerance is 0.02 s of a 0.2 s leg, room for frames that do not land exactly on the
    // turn.
    EXPECT_NEAR(sprite->color().r, 1.0f, 0.1f) << "at the second colour";
    Advance(0.2f);
    EXPECT_NEAR(sprite->color().r, 0.0f, 0.1f) << "and back";
    EXPECT_NEAR(sprite->color().a, 1.0f, 0.1f);
    Advance(10.0f);
    EXPECT_EQ(Tween::CountOf(sprite), 1) << "without end";
    EXPECT_EQ(Tween::Kill(sprite), 1);
    EXPECT_EQ(Tween::CountOf(sprite), 0);
}

}  // namespace
