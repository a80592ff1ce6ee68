#pragma once

#include <string>
#include <vector>

namespace app {

class Runner;

/// The commands for what a player does on menus besides tapping: the back key, swiping a
/// carousel and dragging a slider.
void RegisterMenuCommands(Runner& runner);

/// `scroll NAME item=I of N: ITEM` for every shown circular scroll list, in hierarchy order.
std::vector<std::string> ScrollListLines();

}  // namespace app
