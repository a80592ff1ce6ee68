#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/TrafficReport.h"

namespace app {

void RegisterGameCommands(Runner& runner) {
    // Each subsystem's commands are added here as they become playable.
    runner.AddCommand("traffic", [](const std::vector<std::string>& args, std::ostream& out) {
        if (!args.empty()) {
            out << "error: traffic takes 0 arguments\n";
            return;
        }
        for (const auto& line : TrafficLines()) out << line << '\n';
    });
}

}  // namespace app
