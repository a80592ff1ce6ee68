#pragma once

#include <iosfwd>

namespace app {

class Runner;

/// `hold NAME SECONDS`: a finger down on a UI element for a while, then lifted; `type NAME TEXT`:
/// the keyboard types into an input field.
void RegisterTouchCommands(Runner& runner);

/// `swipe DX DY`: one finger drawn DX pixels right and DY pixels up across the screen, then lifted.
/// Prints `swiped: DX DY` or one `error:` line.
void TouchSwipe(double dx, double dy, std::ostream& out);

}  // namespace app
