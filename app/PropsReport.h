#pragma once

#include <string>
#include <vector>

namespace app {

/// The `props` command's answer, in scene order: one line per knock-over prop, then per arrival
/// switch, then per texture scroller:
///     prop NAME state=standing|knocked|moved position=X Y Z
///     switch NAME target=TARGET on|off
///     scroll NAME offset=U V
/// `knocked` while it waits to stand up again, `moved` when something else left it away from where it
/// stood (more than 5 cm or 2 degrees), else `standing`. Metres and texture widths with two decimals.
std::vector<std::string> PropLines();

}  // namespace app
