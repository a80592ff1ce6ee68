#pragma once

#include <string>
#include <vector>

namespace app {

/// The `showroom` command's answer: the sale, then per parking spot and per garage slot one line:
///     showroom NAME state=idle|welcome|cutscene|deal camera=on|off
///     spot NAME state=free|taken|off vehicle=NAME|none position=X Y Z distance=D
///     slot NAME car=NAME|empty position=X Y Z
/// `welcome` while the sell-or-decline panel shows, `deal` while the deal panel does, `cutscene`
/// between the two (the showroom camera on); a spot is `off` while its object is switched off and
/// `taken` while a vehicle stands on it; `vehicle` is the one it remembers. A slot's car is the
/// still copy parked there. Metres, two decimals; D from the player.
std::vector<std::string> ShowroomLines();

}  // namespace app
