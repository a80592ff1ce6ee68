/*
 * Checks a ring-shaped list that glides to an item and reports it when it comes to rest, and a
 * video player that runs for its clip's length. The list gets its count and names through
 * callbacks, so a test changes the count and then calls for a refresh. Gliding goes on while game
 * time is stopped, whereas the video runs on game time.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/CircularScrollList.h"
#include "platform/kits/VideoPlayer.h"
#include "tests/support/GameTest.h"

namespace {

class KitsScrollList : public GameTest {
protected:
    KitsScrollList() {
        list = engine::GameObject::Create("List")->AddComponent<kits::CircularScrollList>();
        // Both callbacks are set before the frame below, after which the list must know its
        // length.
        list->itemCount = [this] { return count; };
        list->itemName = [](int i) { return "item" + std::to_string(i); };
        list->onComeToRest().AddListener([this](int i) { rests.push_back(i); });
        Frame();
    }
    int count = 4;
    kits::CircularScrollList* list = nullptr;
    std::vector<int> rests;
};

TEST_F(KitsScrollList, ADragGlidesToTheNearestItemAndReportsItOnceAtRest) {
    ASSERT_EQ(list->length(), 4);
    list->Drag(1.4f);
    Advance(1.0f);
    EXPECT_TRUE(rests.empty()) << "held by the finger";
    list->Release();
    EXPECT_TRUE(list->isMoving());
    Advance(1.0f);
    EXPECT_EQ(rests, std::vector<int>{1});
    EXPECT_EQ(list->centeredName(), "item1");
    EXPECT_FALSE(list->isMoving());
}

TEST_F(KitsScrollList, TheRingWrapsBothWaysAndKeepsGlidingWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    // Each swipe starts where the last one ended, in a ring of 4: 0 + 5 wraps to 1, 1 - 3 to 2,
    // and 2 - 7 to 3. A swipe of 0 stays at 3 but still reports a rest.
    const std::pair<int, int> swipes[] = {{5, 1}, {-3, 2}, {-7, 3}, {0, 3}};
    for (auto [steps, index] : swipes) {
        list->Swipe(steps);
        Advance(1.5f);
        EXPECT_EQ(list->centeredIndex(), index) << steps;
        EXPECT_EQ(rests.back(), index) << steps;
    }
    EXPECT_EQ(rests.size(), 4u);
}

TEST_F(KitsScrollList, RefreshKeepsTheCentreItemWhileItExistsAndAnEmptyListIgnoresDrags) {
    list->Swipe(3);
    Advance(1.0f);
    count = 5;
    list->RefreshLength();
    EXPECT_EQ(list->centeredIndex(), 3);
    // Item 3 no longer exists among two items, so the centre goes back to 0.
    count = 2;
    list->RefreshLength();
    EXPECT_EQ(list->centeredIndex(), 0);
    count = 0;
    list->RefreshLength();
    list->Swipe(2);
    Advance(1.0f);
    // The one entry comes from the first swipe. Neither the refreshes nor the swipe on the empty
    // list add another.
    EXPECT_EQ(rests.size(), 1u);
    EXPECT_EQ(list->centeredName(), "");
}

TEST_F(KitsScrollList, AVideoPlaysItsClipToTheEndInGameTimeAndNeedsAClip) {
    auto* player = engine::GameObject::Create("Video")->AddComponent<kits::VideoPlayer>();
    player->Play();
    EXPECT_FALSE(player->isPlaying()) << "no clip";
    player->clip = "Intro";
    player->clipLength = 2.0f;
    player->Play();
    Advance(1.0f);
    EXPECT_TRUE(player->isPlaying());
    Advance(1.1f);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
