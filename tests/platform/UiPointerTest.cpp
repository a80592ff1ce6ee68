/*
 * Checks how finger input reaches UI triggers and game components. One test calls an event trigger
 * directly and records which entries run, and in which order, with its object shown, hidden or its
 * component disabled. The others send presses, moves and lifts to the static Touchscreen, step
 * frames, and compare the line of text a probe component records in each Update. Touch state
 * belongs to no object, so the last test checks that a runtime reset clears it.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Touchscreen.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class UiPointerTest : public GameTest {};

TEST_F(UiPointerTest, ATriggerRunsItsDownAndUpEntriesOnlyWhileItsElementIsShown) {
    auto* go = GameObject::Create("HoldBtn");
    auto* trigger = go->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    // The up entry is added between the two down entries, so the order down, down 2, up shows that
    // entries are picked by type and keep their order within it.
    trigger->Add(EventTriggerType::PointerDown, [&] { heard.push_back("down"); });
    trigger->Add(EventTriggerType::PointerUp, [&] { heard.push_back("up"); });
    trigger->Add(EventTriggerType::PointerDown, [&] { heard.push_back("down 2"); });

    EXPECT_TRUE(trigger->OnPointerDown());
    EXPECT_TRUE(trigger->OnPointerUp());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "down 2", "up"}));

    heard.clear();
    trigger->OnPointerDown();
    go->SetActive(false);  // hidden while the finger is on it
    EXPECT_FALSE(trigger->OnPointerUp());
    go->SetActive(true);
    trigger->SetEnabled(false);
    EXPECT_FALSE(trigger->OnPointerDown());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "down 2"}));
}

/// What the touch screen showed in each frame, as a game component reads it.
class TouchProbe : public MonoBehaviour {
public:
    void Update() override {
        std::string line = std::to_string(Touchscreen::touchCount());
        for (int i = 0; i < Touchscreen::touchCount(); ++i) {
            const Touch t = Touchscreen::GetTouch(i);
            // Indexed by the numeric phase, so these words must stay in the order of the enum's
            // values.
            static constexpr const char* kPhase[] = {"began", "moved", "still", "ended"};
            line += " " + std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "(" +
                    std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                    std::to_string(static_cast<int>(t.deltaPosition.y)) + ")@" +
                    std::to_string(static_cast<int>(t.position.x));
        }
        frames.push_back(line);
    }
    std::vector<std::string> frames;
};

TEST_F(UiPointerTest, FingersGoThroughTheirPhasesOneFrameAtATimeWithTheMovesAddedUp) {
    auto* probe = GameObject::Create("Probe")->AddComponent<TouchProbe>();
    Frame();
    Touchscreen::Press(0, {100, 50});
    Touchscreen::Move(0, {5, 0});  // before its first frame: where it began
    Frame();
    Touchscreen::Move(0, {3, 1});
    // Both moves fall into one frame and are summed: 3+2 and 1-4 give the delta (5,-3), while x
    // goes from 105 to 110.
    Touchscreen::Move(0, {2, -4});
    Touchscreen::Press(1, {400, 0});
    Touchscreen::Press(0, {0, 0});  // already down: ignored
    Frame();
    Frame();
    Touchscreen::Lift(0);
    Touchscreen::Move(0, {1, 1});  // lifted: ignored
    Frame();
    // The ended touch has left the list by now, so finger 0 joins again behind finger 1 in the
    // last line.
    Touchscreen::Press(0, {10, 0});  // the same finger again, right after
    Frame();
    EXPECT_EQ(probe->frames, (std::vector<std::string>{
                                 "0",
                                 "1 0:began(0,0)@105",
                                 "2 0:moved(5,-3)@110 1:began(0,0)@400",
                                 "2 0:still(0,0)@110 1:still(0,0)@400",
                                 "2 0:ended(0,0)@110 1:still(0,0)@400",
                                 "2 1:still(0,0)@400 0:began(0,0)@10",
                             }));
    EXPECT_EQ(Touchscreen::GetTouch(5).fingerId, 0) << "out of range reads as a default touch";
}

TEST_F(UiPointerTest, AFingerDownAtResetIsGone) {
    Touchscreen::Press(0, {1, 1});
    Frame();
    // The finger is never lifted, so only the reset can explain the count of 0.
    Runtime::Reset();
    auto* probe = GameObject::Create("Probe")->AddComponent<TouchProbe>();
    Frame();
    EXPECT_EQ(probe->frames, std::vector<std::string>{"0"});
}

}  // namespace
