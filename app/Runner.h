#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/DeviceClock.h"

namespace app {

/// Options of the `openworld` executable.
struct RunnerOptions {
    std::string scriptPath;  // empty: standard input
    std::string dataDir;     // empty: $XDG_DATA_HOME/openworld
    std::optional<unsigned> seed;
    std::optional<int> memoryMB;
    /// The local date and time the calendar starts at (--now); empty: the wall clock.
    std::optional<os::DeviceClock::TimePoint> now;
    bool inMemoryPrefs = false;  // tests: keep the store off the disk
};

/// Plays the game headless: boots build scene 0 and executes one command per line
/// (commands in app/README.md). Output and the game's log go to `out`.
class Runner {
public:
    explicit Runner(std::ostream& out);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// Parses command-line arguments; on a bad option prints one `error:` line and returns nullopt.
    static std::optional<RunnerOptions> ParseArguments(const std::vector<std::string>& args,
                                                       std::ostream& out);

    /// Opens the data directory and loads build scene 0. Returns false (after one `error:` line)
    /// when the build has no scenes.
    bool Boot(const RunnerOptions& options);
    /// Runs one command line. Returns false once `quit` has run.
    bool Execute(const std::string& line);
    /// Runs every line of `in` until `quit` or the end.
    void Run(std::istream& in);

    /// The whole program: exit code 0, or 2 for a bad option or an empty build.
    static int Main(const std::vector<std::string>& args);

    /// A game command beyond the built-in ones: gets the words after the command name and
    /// prints its answer (or one `error:` line) to `out`. Registered in RegisterGameCommands.
    using Command = std::function<void(const std::vector<std::string>& args, std::ostream& out)>;
    void AddCommand(const std::string& name, Command command);

private:
    void Tap(const std::string& name);
    void Wait(const std::string& seconds);
    void Status();
    void Ui();
    void Prefs();
    void Error(const std::string& message);

    std::ostream& out_;
    bool quit_ = false;
    std::vector<std::pair<std::string, Command>> commands_;
};

/// Adds the commands that play the game itself (app/GameCommands.cpp).
void RegisterGameCommands(Runner& runner);

/// Status lines (`key: value`) of the running game, in a fixed order.
std::vector<std::string> StatusLines();

}  // namespace app
