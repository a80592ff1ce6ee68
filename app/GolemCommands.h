#pragma once

namespace app {

class Runner;

/// `golem`: the giant golem, where it is and what it does.
void RegisterGolemCommands(Runner& runner);

}  // namespace app
