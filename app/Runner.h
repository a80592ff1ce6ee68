#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/DeviceClock.h"
#include "platform/os/DirectoryLock.h"
#include "platform/sdk/ScriptedConsent.h"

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
    /// What the consent service answers (--consent).
    sdk::ConsentScript consent = sdk::ConsentScript::NotRequired;
    /// The remote configuration read from --remote-config, in place of the data directory's file.
    std::optional<std::map<std::string, std::string>> remoteConfig;
    /// What the ad networks answer (--ads), as AdsScript reads it.
    std::string ads = "fill";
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

    /// What is wrong with the options' files before the game boots (a script that cannot be read,
    /// a data directory that cannot be used), or empty. Creates nothing.
    [[nodiscard]] static std::string CheckOptions(const RunnerOptions& options);
    /// The reason `dir` cannot be the data directory (a file, below a file, not writable and
    /// holding no store to read, cannot be created), or empty when it can. Creates nothing.
    [[nodiscard]] static std::string CheckDataDir(const std::string& dir);

    /// Takes the data directory for this game alone, opens it and loads build scene 0. Returns
    /// false (after one `error:` line) when another game or program uses the directory or the
    /// build has no scenes.
    bool Boot(const RunnerOptions& options);
    /// Runs one command line. Returns false once `quit` has run.
    bool Execute(const std::string& line);
    /// Runs every line of `in` until `quit` or the end; when `prompt` is set (a person at a
    /// terminal) it is shown before each line.
    void Run(std::istream& in, const std::string& prompt = "");
    /// Draws a progress bar on `err` for waits that take longer than `afterWallSeconds` of wall
    /// time (the program passes standard error when it is a terminal); null draws nothing.
    void SetProgress(std::ostream* err, double afterWallSeconds = 2.0);

    /// The whole program: exit code 0, or 2 for a bad option, a data directory in use or an empty build.
    static int Main(const std::vector<std::string>& args);

    /// A game command beyond the built-in ones: gets the words after the command name and
    /// prints its answer (or one `error:` line) to `out`. Registered in RegisterGameCommands.
    /// `help` is its line in the `help` listing, "usage: what it does".
    using Command = std::function<void(const std::vector<std::string>& args, std::ostream& out)>;
    void AddCommand(const std::string& name, Command command);
    void AddCommand(const std::string& name, const std::string& help, Command command);

    /// A command argument as a plain decimal number ("12", "-0.5"; no hex, exponents or spaces).
    [[nodiscard]] static std::optional<double> PlainNumber(const std::string& text);
    /// A token to quote in an `error:` line, cut to 80 characters.
    [[nodiscard]] static std::string Echo(const std::string& token);

private:
    /// Ends the run when the game asked to quit; true then.
    bool QuitByGame();
    void Tap(const std::string& name);
    void Wait(const std::string& seconds);
    void Status();
    void Ui();
    void Prefs();
    void Help();
    void Error(const std::string& message);

    struct GameCommand {
        std::string name;
        std::string help;
        Command command;
    };

    std::ostream& out_;
    bool quit_ = false;
    std::vector<GameCommand> commands_;
    os::DirectoryLock dataDirLock_;
    std::ostream* progress_ = nullptr;
    double progressAfter_ = 2.0;
    bool barShown_ = false;
};

/// Adds the commands that play the game itself (app/GameCommands.cpp).
void RegisterGameCommands(Runner& runner);

/// Status lines (`key: value`) of the running game, in a fixed order.
std::vector<std::string> StatusLines();

}  // namespace app
