#pragma once

namespace app {

class Runner;

/// The on-foot gun: `aim X Y Z` and `fire N`.
void RegisterGunCommands(Runner& runner);

}  // namespace app
