#include "app/TouchCommands.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Touchscreen.h"
#include "platform/ui/UIQuery.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Longest hold one command makes, in seconds.
constexpr double kMaxHold = 3600.0;
/// Farthest a swipe draws the finger on either axis, in pixels.
constexpr double kMaxSwipe = 10000.0;
/// Frames over which a swipe draws the finger (a quick flick, a sixth of a second).
constexpr int kSwipeFrames = 10;
/// Finger ids: the swipe's and the holding one's.
constexpr int kSwipeFinger = 0;
constexpr int kHoldFinger = 1;

engine::Vector2 ScreenCentre() {
    return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
}

bool HasTrigger(const engine::GameObject* go) {
    for (auto* trigger : go->GetComponents<engine::EventTrigger>()) {
        if (trigger->isActiveAndEnabled())
            return true;
    }
    return false;
}

/// The element a finger pressing NAME lands on: a tappable button of that name (or bound to that
/// operation), else a shown element of that name that listens for the finger.
engine::GameObject* PointerTarget(const std::string& name) {
    if (engine::Button* button = engine::UIQuery::FindButton(name))
        return button->gameObject();
    for (engine::GameObject* go : engine::UIQuery::ShownObjects()) {
        if (go->name() == name && HasTrigger(go))
            return go;
    }
    return nullptr;
}

void Hold(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: hold takes 2 arguments\n";
        return;
    }
    const auto seconds = Runner::PlainNumber(args[1]);
    if (!seconds || *seconds < 0 || *seconds > kMaxHold) {
        out << "error: hold needs a number of seconds between 0 and " << kMaxHold << ", got '"
            << Runner::Echo(args[1]) << "'\n";
        return;
    }
    engine::GameObject* target = PointerTarget(args[0]);
    if (!target) {
        out << "error: nothing to hold named '" << Runner::Echo(args[0]) << "' on screen\n";
        return;
    }
    engine::Ref<engine::GameObject> held = target;
    engine::Touchscreen::Press(kHoldFinger, ScreenCentre());
    for (auto* trigger : target->GetComponents<engine::EventTrigger>())
        trigger->OnPointerDown();
    engine::Runtime::Advance(static_cast<float>(*seconds), kFrame);
    engine::Touchscreen::Lift(kHoldFinger);
    // A finger lifted from an element hidden meanwhile reaches nothing; one lifted from a button
    // still there clicks it, as a tap does.
    if (held) {
        for (auto* trigger : held->GetComponents<engine::EventTrigger>())
            trigger->OnPointerUp();
    }
    if (held) {
        if (auto* button = held->GetComponent<engine::Button>();
            button && engine::UIQuery::IsTappable(button))
            button->Press();
    }
    engine::Runtime::Step(kFrame);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", *seconds);
    out << "released: " << args[0] << " after " << shown << " s\n";
}

/// `type NAME TEXT`: the on-screen keyboard types TEXT into the shown input field NAME and confirms.
void Type(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: type takes 2 arguments\n";
        return;
    }
    auto* field = engine::UIQuery::Find<engine::InputField>(args[0]);
    if (!field || !engine::UIQuery::IsReachable(field) || !field->SubmitText(args[1])) {
        out << "error: no input field '" << Runner::Echo(args[0]) << "' to type into on screen\n";
        return;
    }
    engine::Runtime::Step(kFrame);
    out << "input " << args[0] << ": " << Runner::Echo(field->text()) << "\n";
}

}  // namespace

void TouchSwipe(double dx, double dy, std::ostream& out) {
    if (std::fabs(dx) > kMaxSwipe || std::fabs(dy) > kMaxSwipe) {
        out << "error: swipe draws at most " << kMaxSwipe << " pixels either way\n";
        return;
    }
    const engine::Vector2 step{static_cast<float>(dx / kSwipeFrames), static_cast<float>(dy / kSwipeFrames)};
    engine::Touchscreen::Press(kSwipeFinger, ScreenCentre() - step * (kSwipeFrames / 2.0f));
    engine::Runtime::Step(kFrame);
    for (int i = 0; i < kSwipeFrames; ++i) {
        engine::Touchscreen::Move(kSwipeFinger, step);
        engine::Runtime::Step(kFrame);
    }
    engine::Touchscreen::Lift(kSwipeFinger);
    engine::Runtime::Step(kFrame);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%g %g", dx, dy);
    out << "swiped: " << shown << "\n";
}

void RegisterTouchCommands(Runner& runner) {
    runner.AddCommand("type", "type NAME TEXT: type TEXT (no blanks) into the input field NAME", Type);
    runner.AddCommand("hold",
                      "hold NAME SECONDS: keep a finger on the element NAME for SECONDS, then lift it", Hold);
}

}  // namespace app
