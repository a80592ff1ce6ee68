/*
 * Adds two runner commands for the vehicle add-ons, `hover` and `ramps`, both of which read live
 * engine objects and print one line per object. Hover checks its arguments and the world first,
 * then either lists the craft at once or sets the touch axes, runs the clock, releases the axes
 * and lists the craft as they ended up. Ramps only reads. Nothing is remembered between calls, so
 * each command searches the scene again.
 */
#include "app/AddonCommands.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "content/VehicleAddonsContent.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/hover.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Longest one `hover` command holds the stick, in seconds.
constexpr float kMaxHold = 3600.0f;

// Anything that would round to zero is replaced by plain 0 first, so -0.004 prints as 0.00 and not
// -0.00, while -0.006 still prints as -0.01.
std::string Fixed(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
    return buf;
}

std::string Point(const engine::Vector3& p) {
    return Fixed(p.x) + " " + Fixed(p.y) + " " + Fixed(p.z);
}

// The 1e30 bound is checked before the cast because a float ends near 3.4e38; larger input is
// treated like text that is no number.
std::optional<float> Number(const std::string& text) {
    auto v = Runner::PlainNumber(text);
    if (!v || std::fabs(*v) > 1e30)
        return std::nullopt;
    return static_cast<float>(*v);
}

/// One line per hover craft: where it is, how high over what lies under it, how fast, which way.
void ListHovers(const std::vector<game::hover*>& hovers, std::ostream& out) {
    for (game::hover* craft : hovers) {
        engine::Transform* t = craft->transform();
        engine::RaycastHit ground;
        // `ground` means something only after a hit, so the height falls back to "none" when the
        // ray down from the craft's position meets nothing.
        const bool over = engine::Physics::Raycast(t->position(), engine::Vector3::down(), ground);
        const float speed = craft->hb ? craft->hb->velocity().magnitude() : 0.0f;
        out << "hover " << craft->gameObject()->name() << " position=" << Point(t->position())
            << " height=" << (over ? Fixed(ground.distance) : std::string("none"))
            << " speed=" << Fixed(speed) << " heading=" << Fixed(t->eulerAngles().y) << "\n";
    }
}

/// `hover` lists the hover craft; `hover FORWARD TURN SECONDS` holds the touch stick that drives it.
void Hover(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty() && args.size() != 3) {
        out << "error: hover takes 0 or 3 arguments\n";
        return;
    }
    if (!game::MGameController::Instance) {
        out << "error: there is no open world\n";
        return;
    }
    const std::vector<game::hover*> hovers = engine::Object::FindObjectsOfType<game::hover>();
    if (hovers.empty()) {
        out << "error: there is no hover craft here\n";
        return;
    }
    if (args.empty()) {
        ListHovers(hovers, out);
        return;
    }
    const auto forward = Number(args[0]);
    const auto turn = Number(args[1]);
    const auto seconds = Number(args[2]);
    if (!forward || !turn || !seconds || std::fabs(*forward) > 1.0f || std::fabs(*turn) > 1.0f ||
        *seconds < 0.0f || *seconds > kMaxHold) {
        out << "error: hover needs FORWARD and TURN from -1 to 1 and SECONDS from 0 to " << kMaxHold << "\n";
        return;
    }
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, *forward);
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, *turn);
    engine::Runtime::Advance(*seconds, kFrame);
    // Without this the axes would keep their values and go on steering in whatever command runs
    // the clock next.
    kits::TouchInput::ReleaseAll();
    // Searched afresh because a craft may have been removed while the clock ran, which would leave
    // the pointers in `hovers` stale.
    ListHovers(engine::Object::FindObjectsOfType<game::hover>(), out);
}

/// `ramps`: the jump ramps standing now.
void Ramps(const std::vector<std::string>& args, std::ostream& out) {
    if (!args.empty()) {
        out << "error: ramps takes 0 arguments\n";
        return;
    }
    const std::string ramp = std::string(content::VehicleAddonsTemplates::kRamp) + "(Clone)";
    for (engine::GameObject* go : engine::GameObject::All()) {
        // The name must match exactly, suffix included, so an object with the bare template name
        // is passed over, as are ramps switched off or already waiting for destruction.
        if (go->name() != ramp || !go->activeInHierarchy() || go->IsPendingDestroy())
            continue;
        out << "ramp " << go->name() << " position=" << Point(go->transform()->position())
            << " heading=" << Fixed(go->transform()->eulerAngles().y) << "\n";
    }
}

}  // namespace

void RegisterAddonCommands(Runner& runner) {
    runner.AddCommand("hover",
                      "hover [FORWARD TURN SECONDS]: the hover craft; with numbers, hold its stick (-1 to 1)",
                      Hover);
    runner.AddCommand("ramps", "ramps: the jump ramps the ramp button placed, one line each", Ramps);
}

}  // namespace app
