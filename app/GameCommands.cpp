#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"

namespace app {

void RegisterGameCommands(Runner& runner) {
    // Each subsystem's commands are added here as they become playable.
    (void)runner;
}

}  // namespace app
