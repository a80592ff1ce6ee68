/*
 * Checks what is laid over the game: screen indicators, mission markers and the passed banner, the
 * message box, the first-run hint and the radar. Some tests use the open world, while MessageBox
 * and Radar put together just the objects they need. Destroyed objects go away with the frames
 * that follow, so the tests run frames before they look for what should be gone. Timed pieces are
 * checked shortly before and shortly after their limit.
 */
#include <cmath>
#include <string>

#include "flow/A_MMissionPassed.h"
#include "flow/InnerMap.h"
#include "flow/MPauseDialog.h"
#include "flow/MapArrow.h"
#include "flow/MapCanvasController.h"
#include "flow/MapMarker.h"
#include "flow/MarkerGroup.h"
#include "flow/ScreenIndicator.h"
#include "flow/TrackPadAnim.h"
#include "flow/UIMessageSystem.h"
#include "missions_npc/MMissionCompleteEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/OpenWorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::ScreenIndicator;

TEST(ScreenIndicatorBorder, OffScreenPointsSitOnTheBorderBandAndPointsBehindAreMirrored) {
    const float w = 1920, h = 1080, border = 0.075f;
    // The border is a share of half the screen height, and the same width in pixels is used on the
    // sides. A point far to the right therefore lands at x = 1920 - 40.5 = 1879.5.
    const float band = 0.075f * 540.0f;  // 40.5 px from the edge
    struct Case {
        // A negative z means that the point is behind the camera.
        Vector3 screen;
        Vector2 expected;
    };
    const Case cases[] = {
        {{2500, 540, 5}, {w - band, 540}},  // right of the screen
        {{960, -300, 5}, {960, band}},      // below
        {{-500, 540, 5}, {band, 540}},      // left
        {{2500, 540, -5}, {band, 540}},     // right but behind: mirrored to the left
        {{960, 2000, -5}, {960, band}},     // above but behind: mirrored below
    };
    for (const Case& c : cases) {
        const Vector2 p = ScreenIndicator::BorderPoint(c.screen, w, h, border);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.screen.x << "," << c.screen.y << "," << c.screen.z;
    }
    // Whatever the direction, the point stays on the band's inner rectangle, never inside the band.
    for (int deg = 0; deg < 360; deg += 7) {
        const float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
        // 3000 px from the centre is beyond the corners, which are about 1101 px away, so each of
        // these directions is off the screen.
        const Vector2 p = ScreenIndicator::BorderPoint(
            {960 + 3000 * std::cos(a), 540 + 3000 * std::sin(a), 1}, w, h, border);
        const bool onVertical = std::fabs(p.x - band) < 0.05f || std::fabs(p.x - (w - band)) < 0.05f;
        const bool onHorizontal = std::fabs(p.y - band) < 0.05f || std::fabs(p.y - (h - band)) < 0.05f;
        EXPECT_TRUE(onVertical || onHorizontal) << deg;
        // Being level with one side is not enough, since a point could lie on that side's line but
        // past a corner. These limits rule that out.
        EXPECT_GE(p.x, band - 0.05f) << deg;
        EXPECT_LE(p.x, w - band + 0.05f) << deg;
        EXPECT_GE(p.y, band - 0.05f) << deg;
        EXPECT_LE(p.y, h - band + 0.05f) << deg;
    }
}

TEST_F(OpenWorldTest, AnIndicatorShowsGroundDistanceAndGoesWithItsTarget) {
    Vector3 at = gc().player->position();
    auto* target = GameObject::Create("Target");
    // With the height counted the distance would be about 32.7. Along the ground it is 12.9, and
    // the label drops the fraction and shows 12m.
    target->transform()->SetPosition(at + Vector3{12.9f, 30.0f, 0.0f});  // height does not count
    gc().InitScreenIndicator(target->transform());
    ASSERT_EQ(gc().indicatorHolder.size(), 1u);
    GameObject* indicator = gc().indicatorHolder.front();
    Frame();
    EXPECT_EQ(indicator->GetComponent<ScreenIndicator>()->distanceText->text(), "12m");

    engine::Object::Destroy(target);
    // One frame for the target to go and one for the indicator to notice and follow it.
    Frame();
    Frame();
    // The list still has its entry, but a reference to a destroyed object reads as false.
    EXPECT_FALSE(gc().indicatorHolder.front()) << "the indicator destroyed itself";
}

TEST_F(OpenWorldTest, ACompletionMarkerPointsToItselfAndGoesWhenTheMissionIsGivenUp) {
    auto* marker = GameObject::Create("Objective");
    marker->AddComponent<game::MMissionCompleteEvent>();
    // The marker asks for its indicator as soon as it is added, with no frame in between.
    EXPECT_EQ(gc().indicatorHolder.size(), 1u);
    game::MPauseDialog::OnMissionRestart.Raise();
    Frame();
    EXPECT_EQ(Named("Objective"), nullptr);

    auto* reached = GameObject::Create("Reached")->AddComponent<game::MMissionCompleteEvent>();
    reached->MissionDone();
    EXPECT_TRUE(gc().missionCompleteDialog->activeSelf());
    Frame();
    // Passes when the list is empty as well as when its first entry refers to a destroyed
    // indicator.
    EXPECT_FALSE(gc().indicatorHolder.size() > 0 && gc().indicatorHolder.front()) << "indicators cleared";
}

TEST_F(OpenWorldTest, TheMissionPassedBannerRaisesItsEventAtOnceAndHidesAfterThreeSeconds) {
    int passed = 0;
    game::A_MMissionPassed::MissionPassedEvent.Subscribe(this, [&] { ++passed; });
    // The second round shows that hiding the banner put its text and scale back, so that it can be
    // used again.
    for (int showing = 1; showing <= 2; ++showing) {
        gc().MissionComplete();
        EXPECT_EQ(passed, showing);
        auto* banner = gc().missionCompleteDialog->GetComponent<game::A_MMissionPassed>();
        EXPECT_EQ(banner->rewardText->text(), "$1000");
        // 2.9 s and then 3.1 s in total lie on either side of the 3 s limit.
        Advance(2.9f);
        EXPECT_TRUE(gc().missionCompleteDialog->activeSelf());
        EXPECT_NEAR(banner->missionPassedText->alpha(), 1.0f, 0.01f);
        Advance(0.2f);
        EXPECT_FALSE(gc().missionCompleteDialog->activeSelf());
        EXPECT_EQ(banner->missionPassedText->alpha(), 0.0f) << "ready for the next time";
        EXPECT_EQ(banner->rewardText->transform()->localScale(), Vector3::one());
    }
}

class MessageBox : public GameTest {
protected:
    // Created before the constructor body runs, so its fields are filled in afterwards. As the
    // first box it is the one that Instance keeps.
    game::UIMessageSystem* box = GameObject::Create("Box")->AddComponent<game::UIMessageSystem>();
    MessageBox() {
        box->message = {"one", "two"};
        box->bgPanel = GameObject::Create("bg");
        box->dialogText = GameObject::Create("text")->AddComponent<engine::Text>();
    }
};

TEST_F(MessageBox, ABadIndexDoesNothingAndAnEarlierMessageEndsTheBox) {
    box->bgPanel->SetActive(false);
    // With two messages, 2 is the first index past the end.
    for (int bad : {-1, 2})
        box->ShowMessage(bad);
    EXPECT_FALSE(box->bgPanel->activeSelf());

    box->ShowMessage(0);
    Advance(3.0f);
    box->ShowMessage(1);
    EXPECT_EQ(box->dialogText->text(), "two");
    // The first message came at 0 s and the second at 3 s. The box is still open at 3.9 s and
    // closed at 4.1 s, so the second message is seen for about one second.
    Advance(0.9f);
    EXPECT_TRUE(box->bgPanel->activeSelf());
    Advance(0.2f);
    EXPECT_FALSE(box->bgPanel->activeSelf()) << "the first message's 4 s end the second";
    EXPECT_EQ(box->dialogText->text(), "");
}

TEST_F(MessageBox, ASecondBoxDestroysItself) {
    auto* second = GameObject::Create("Box2");
    second->AddComponent<game::UIMessageSystem>();
    Frame();
    EXPECT_EQ(game::UIMessageSystem::Instance.Get(), box);
    EXPECT_EQ(engine::GameObject::Find("Box2"), nullptr);
}

TEST_F(GameTest, AFirstRunHintShowsOnceForItsNameAndHidesWhenDisabledEarly) {
    // Builds a hint whose picture starts hidden and returns the picture, not the hint; the test
    // reaches the hint through its parent.
    auto makeHint = [] {
        auto* hint = GameObject::Create("SwipeHint");
        auto* anim = GameObject::Create("anim", hint->transform());
        anim->SetActive(false);
        anim->AddComponent<engine::Image>();
        hint->AddComponent<game::TrackPadAnim>()->anim = engine::RectTransform::Of(anim);
        return anim;
    };
    GameObject* anim = makeHint();
    Frame();
    EXPECT_TRUE(anim->activeSelf());
    Advance(2.0f);
    anim->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(anim->activeSelf()) << "disabled before its 5 s: hidden at once";
    // The name of the hint's object is the key it is remembered under, so another hint with the
    // same name stays hidden.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SwipeHint"), 1122);

    GameObject* again = makeHint();
    Advance(1.0f);
    EXPECT_FALSE(again->activeSelf()) << "never again on this installation";
}

// A radar with the editor's defaults (distance 10, hide out of radius) and an inner map of
// radius 100, centred on a player at the origin.
class Radar : public GameTest {
protected:
    // The children come first and the controller last, so that the inner map and the arrow are
    // there when it starts. A size of 200 by 200 gives the inner map its radius of 100.
    Radar() {
        player = GameObject::Create("Player")->transform();
        auto* root = GameObject::Create("Radar");
        auto* inner = GameObject::Create("InnerMap", root->transform());
        engine::RectTransform::Of(inner)->SetSizeDelta({200, 200});
        inner->AddComponent<game::InnerMap>();
        GameObject::Create("MarkerGroup", inner->transform())->AddComponent<game::MarkerGroup>();
        auto* arrow = GameObject::Create("Arrow", root->transform());
        engine::RectTransform::Of(arrow);
        arrow->AddComponent<game::MapArrow>();
        radar = root->AddComponent<game::MapCanvasController>();
        radar->playerTransform = player;
    }

    // The marker lies on the ground plane, with x to the east and z to the north. The sprite is
    // set before the first frame runs.
    game::MapMarker* MarkAt(float x, float z) {
        auto* go = GameObject::Create("Dealer");
        go->transform()->SetPosition({x, 0, z});
        auto* marker = go->AddComponent<game::MapMarker>();
        marker->markerSprite = "dealer";
        return marker;
    }

    engine::Transform* player = nullptr;
    game::MapCanvasController* radar = nullptr;
};

TEST_F(Radar, MarkersShowWithinTheRangeOnTheRimOrNotAtAll) {
    struct Case {
        float distance;
        bool hideOutOfRadius;
        float maxDistance;
        bool shown;
        float radius;  // on the inner map, when shown
    };
    // The farthest an icon may sit from the centre: 100 - 1.625 = 98.375.
    const float inside = 100.0f - 6.5f / 4.0f;
    // At distance 5 of 10 the icon sits halfway out, at 49.1875. At 15 it is hidden when
    // hideOutOfRadius is set, and held on the rim when it is not and maxRadarDistance is 20. Past
    // maxRadarDistance, as with 25 against 20 or 15 against 10, it is hidden either way.
    const Case cases[] = {
        {15, true, 10, false, 0},  {5, true, 10, true, inside / 2}, {15, false, 20, true, inside},
        {25, false, 20, false, 0}, {15, false, 10, false, 0},       {0, true, 10, true, 0},
    };
    EXPECT_FLOAT_EQ(radar->innerMapRadius, 100.0f);
    for (const Case& c : cases) {
        radar->hideOutOfRadius = c.hideOutOfRadius;
        radar->maxRadarDistance = c.maxDistance;
        game::MapMarker* marker = MarkAt(0, c.distance);
        Frame();
        Frame();
        EXPECT_EQ(marker->isVisible(), c.shown) << c.distance;
        if (c.shown) {
            const Vector3 p = marker->MarkerImage()->transform()->localPosition();
            EXPECT_NEAR(p.x, 0.0f, 1e-3f) << c.distance;
            EXPECT_NEAR(p.y, c.radius, 1e-3f) << c.distance << ": north is up";
        }
        // Removed at the end of each round, so that no earlier marker is left on the radar for the
        // next case.
        engine::Object::Destroy(marker->gameObject());
        Frame();
    }
}

TEST_F(Radar, AnInactiveMarkerHidesAndADestroyedOneTakesItsIcon) {
    game::MapMarker* marker = MarkAt(3, 0);
    Frame();
    Frame();
    ASSERT_TRUE(marker->isVisible());
    marker->isActive = false;
    Frame();
    EXPECT_FALSE(marker->isVisible());
    engine::Image* icon = marker->MarkerImage();
    ASSERT_NE(icon, nullptr);
    engine::Object::Destroy(marker->gameObject());
    Frame();
    // The search includes inactive objects, so an icon that was merely hidden would still be
    // counted. The radar itself has no other Image.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Image>(true).size(), 0u) << "the icon went too";
}

TEST_F(Radar, WithoutOneRadarAMarkerRemovesOnlyItselfAndItsIcon) {
    // The second controller has to exist before the marker runs its first frame, when it looks for
    // its radar.
    GameObject::Create("Radar2")->AddComponent<game::MapCanvasController>();
    game::MapMarker* marker = MarkAt(3, 0);
    GameObject* dealer = marker->gameObject();
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("You have more than one MapCanvasController in the scene."));
    EXPECT_EQ(engine::GameObject::Find("Dealer"), dealer) << "the dealer stays in the game";
    // The marker component is gone although its object is still there.
    EXPECT_EQ(dealer->GetComponent<game::MapMarker>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr);
}

TEST_F(Radar, TheArrowTurnsAgainstThePlayersHeadingUnlessTheMapRotates) {
    player->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frame();
    auto* arrow = radar->mapArrow.Get();
    // A heading of 90 degrees to the right is a turn of -90 about z, which reads as 270.
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 270.0f, 0.01f);
    radar->rotateMap = true;
    Frame();
    // Now the whole radar turns by the heading and the arrow stays upright within it.
    EXPECT_NEAR(radar->transform()->localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 0.0f, 0.01f);
}

}  // namespace
