#pragma once

namespace app {

class Runner;

/// The vehicle add-ons: `hover` (the hover craft, and steering it) and `ramps` (the jump ramps).
void RegisterAddonCommands(Runner& runner);

}  // namespace app
