/*
 * Carries out `back`, `swipe` and `slide`, and lists the carousels on screen. Each command checks
 * its arguments, acts on an input or a shown control, and then steps the game so that the effect
 * has taken place before the command returns. `swipe` has two forms, told apart by whether both
 * arguments are numbers; the finger form goes to TouchSwipe.
 */
#include "app/MenuCommands.h"

#include <cmath>
#include <ostream>

#include "app/Runner.h"
#include "app/TouchCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/CircularScrollList.h"
#include "platform/ui/UI.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Most items one swipe moves.
constexpr int kMaxSwipe = 100;
/// Longest a swipe waits for the carousel to settle, in seconds.
constexpr float kSettleSeconds = 30.0f;

// A matching name is not enough: the search goes on past objects of that name that have no active
// list, and gives null if none is left.
kits::CircularScrollList* ShownScrollList(const std::string& name) {
    for (engine::GameObject* go : engine::UIQuery::ShownObjects()) {
        if (go->name() != name)
            continue;
        if (auto* list = go->GetComponent<kits::CircularScrollList>(); list && list->isActiveAndEnabled())
            return list;
    }
    return nullptr;
}

void Back(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty()) {
        out << "error: back takes 0 arguments\n";
        return;
    }
    engine::Input::PressKey(engine::KeyCode::Escape);
    // The press needs a frame to run before the game can react to it.
    engine::Runtime::Step(kFrame);
}

void Swipe(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: swipe takes 2 arguments\n";
        return;
    }
    // Two numbers are a finger drawn across the screen; a name and a number, a carousel.
    const auto dx = Runner::PlainNumber(args[0]);
    const auto dy = Runner::PlainNumber(args[1]);
    // Two numbers win over a name, so `swipe 3 2` draws a finger even if some carousel is called
    // 3.
    if (dx && dy) {
        TouchSwipe(*dx, *dy, out);
        return;
    }
    const auto steps = Runner::PlainNumber(args[1]);
    // The limit holds both ways: -100 to 100 pass, 0 included, while 2.5 and 101 are refused.
    if (!steps || *steps != std::floor(*steps) || std::fabs(*steps) > kMaxSwipe) {
        out << "error: swipe needs a whole number of items from -" << kMaxSwipe << " to " << kMaxSwipe
            << ", got '" << Runner::Echo(args[1]) << "'\n";
        return;
    }
    kits::CircularScrollList* list = ShownScrollList(args[0]);
    if (!list) {
        out << "error: no carousel '" << Runner::Echo(args[0]) << "' on screen\n";
        return;
    }
    // The steps below may destroy the list, for instance if the menu closes, so it is followed
    // through a Ref.
    engine::Ref<kits::CircularScrollList> ref = list;
    ref->Swipe(static_cast<int>(*steps));
    // Ends when the carousel rests, is gone, or has had its 30 seconds, which is about 1800
    // frames. After a timeout the item printed is the one centred at that moment.
    for (float t = 0.0f; ref && ref->isMoving() && t < kSettleSeconds; t += kFrame)
        engine::Runtime::Step(kFrame);
    if (ref)
        out << "item: " << ref->centeredIndex() << " " << ref->centeredName() << "\n";
}

void Slide(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "error: slide takes 2 arguments\n";
        return;
    }
    const auto value = Runner::PlainNumber(args[1]);
    if (!value) {
        out << "error: slide needs a number, got '" << Runner::Echo(args[1]) << "'\n";
        return;
    }
    auto* slider = engine::UIQuery::Find<engine::Slider>(args[0]);
    // A missing slider and one that refuses the move give the same error. The short circuit keeps
    // SlideTo from being called on null.
    if (!slider || !slider->SlideTo(static_cast<float>(*value))) {
        out << "error: no usable slider '" << Runner::Echo(args[0]) << "'\n";
        return;
    }
    engine::Runtime::Step(kFrame);
    char shown[32];
    // The value is read back from the slider, not echoed from the argument, so the line shows what
    // the slider really holds.
    std::snprintf(shown, sizeof shown, "%g", slider->value());
    out << "slider " << args[0] << " value=" << shown << "\n";
}

}  // namespace

// Applies the same test as ShownScrollList, shown on screen with an active list, so the carousels
// listed are those `swipe` looks through.
std::vector<std::string> ScrollListLines() {
    std::vector<std::string> lines;
    for (engine::GameObject* go : engine::UIQuery::ShownObjects()) {
        auto* list = go->GetComponent<kits::CircularScrollList>();
        if (!list || !list->isActiveAndEnabled())
            continue;
        lines.push_back("scroll " + go->name() + " item=" + std::to_string(list->centeredIndex()) + " of " +
                        std::to_string(list->length()) + ": " + list->centeredName());
    }
    return lines;
}

void RegisterMenuCommands(Runner& runner) {
    runner.AddCommand("back", "back: press the device's back key", Back);
    runner.AddCommand(
        "swipe",
        "swipe NAME STEPS: swipe the carousel NAME by STEPS items and let it settle; swipe DX DY: "
        "draw a finger DX pixels right and DY up across the screen",
        Swipe);
    runner.AddCommand("slide", "slide NAME VALUE: drag the slider NAME to VALUE", Slide);
}

}  // namespace app
