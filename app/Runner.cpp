/*
 * Plays the game from text commands: it parses the options, prepares the platform services, loads
 * the first scene and then steps the engine as the commands ask. Main checks the options before it
 * builds a Runner, Boot must succeed before Run, and Run hands each line to Execute, which picks a
 * built-in command or one added with AddCommand. Among the built-in commands only tap and wait
 * step the engine; ui, status and prefs print the state as it stands. quit_ is set by the quit
 * command or when the game itself asks to quit, and it ends the loop.
 */
#include "app/Runner.h"

#include "app/AdsScript.h"
#include "app/MenuCommands.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ConsentScript.h"
#include "content/Content.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavWorld.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/LocalNotifications.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAdNetwork.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/sdk/ScriptedConsent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"

namespace app {

namespace {

// One simulated frame in seconds. Boot, Tap and Wait step by it, so game time depends on the
// commands and not on how fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// Follows the XDG convention: XDG_DATA_HOME first, then .local/share under HOME, and with neither
// a directory relative to the current one. A variable set to an empty string counts as unset.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/openworld";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/openworld";
    return "openworld-data";
}

// Splits at white space and knows no quotes, so "tap Play Now" becomes three words and fails the
// check for one argument.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

namespace fs = std::filesystem;

// Counted in bytes, not characters, with the three dots included.
constexpr std::size_t kEchoLimit = 80;

// The built-in commands' lines in `help` (app/README.md has the full table).
constexpr const char* kBuiltInHelp[][2] = {
    {"tap", "tap NAME: press the active button named NAME, or bound to the operation NAME"},
    {"wait", "wait SECONDS: advance the clock by SECONDS (0 to 604800)"},
    {"ui", "ui: list the active UI, one element per line"},
    {"status", "status: scene, time scale, coins, player, position, state and more, one per line"},
    {"prefs", "prefs: the preference store as key = value lines"},
    {"help", "help: this list"},
    {"quit", "quit: stop the game and exit"},
};

// Tests the half-open range from..to. An empty range fails, which is what makes PlainNumber refuse
// "-", ".5" and "5.".
bool IsDigits(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= to)
        return false;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// Whole non-negative numbers for the options: digits only.
std::optional<long long> WholeNumber(const std::string& text) {
    // Any 18 digits fit in a long long, so stoll below cannot throw for a number out of range.
    if (text.size() > 18 || !IsDigits(text, 0, text.size()))
        return std::nullopt;
    return std::stoll(text);
}

// Reads errno, so it tells the right reason only directly after the call that failed.
std::string ErrnoText() {
    return std::strerror(errno);
}

// The reason `path` cannot be read as a script, or empty.
std::string CheckScript(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    // The type is tested before ec because a missing file can set ec as well; this order gives it
    // the plain wording.
    if (status.type() == fs::file_type::not_found)
        return "cannot read script '" + Runner::Echo(path) + "' (no such file)";
    if (status.type() == fs::file_type::directory)
        return "cannot read script '" + Runner::Echo(path) + "' (it is a directory)";
    if (ec)
        return "cannot read script '" + Runner::Echo(path) + "' (" + ec.message() + ")";
    // Finding a file's type does not need the right to read it, so that right is asked for
    // separately.
    if (::access(path.c_str(), R_OK) != 0)
        return "cannot read script '" + Runner::Echo(path) + "' (" + ErrnoText() + ")";
    return {};
}

}  // namespace

// The text is checked by hand before strtod sees it, since strtod alone would also take hex,
// exponents, "inf" and leading spaces. One leading minus is allowed, a plus is not.
std::optional<double> Runner::PlainNumber(const std::string& text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t dot = text.find('.', start);
    bool ok = dot == std::string::npos ? IsDigits(text, start, text.size())
                                       : IsDigits(text, start, dot) && IsDigits(text, dot + 1, text.size());
    if (!ok || text.size() > 64)
        return std::nullopt;
    double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string Runner::Echo(const std::string& token) {
    if (token.size() <= kEchoLimit)
        return token;
    // 77 bytes of the token and three dots make 80. The byte at cut is the first one dropped, so
    // while it is a continuation byte the cut moves back: a three-byte character at bytes 76 to 78
    // goes as a whole and the result is 79 bytes long.
    std::size_t cut = kEchoLimit - 3;
    // Never split a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80)
        --cut;
    return token.substr(0, cut) + "...";
}

// Mirrors what Boot will need: a directory that exists must be writable or hold a readable store,
// and a missing one must have an ancestor where it can be created. Boot still handles failure
// itself, as things may change in between.
std::string Runner::CheckDataDir(const std::string& dir) {
    if (dir.empty())
        return "--data-dir needs a directory, got ''";
    const std::string shown = "data directory '" + Echo(dir) + "'";
    std::error_code ec;
    fs::path path(dir);
    auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::directory) {
        // Creating files in a directory takes both the write and the search permission.
        if (::access(dir.c_str(), W_OK | X_OK) == 0)
            return {};
        // A saved store in a directory we may not write is still read (and played read-only).
        std::string store = (path / "prefs.sqlite").string();
        if (::access(dir.c_str(), X_OK) == 0 && ::access(store.c_str(), R_OK) == 0)
            return {};
        return "cannot use " + shown + " (not writable)";
    }
    // Here either something other than a directory has the name or the lookup itself failed; ec
    // tells the two apart.
    if (status.type() != fs::file_type::not_found)
        return "cannot use " + shown + (ec ? " (" + ec.message() + ")" : " (not a directory)");
    // Missing: the nearest existing ancestor must be a directory we may create it in.
    fs::path parent = path.is_absolute() ? path : fs::current_path(ec) / path;
    // Climbs until something exists. For /a/b/c with only /a present, /a/b is skipped as missing
    // and /a decides. At the root has_relative_path turns false, which ends the loop.
    while (parent.has_relative_path()) {
        parent = parent.parent_path();
        auto up = fs::status(parent, ec);
        if (up.type() == fs::file_type::not_found)
            continue;
        if (up.type() != fs::file_type::directory)
            return "cannot use " + shown + " (it is under '" + Echo(parent.string()) +
                   "', which is not a directory)";
        if (::access(parent.c_str(), W_OK | X_OK) != 0)
            return "cannot create " + shown + " ('" + Echo(parent.string()) + "' is not writable)";
        return {};
    }
    return "cannot create " + shown;
}

Runner::Runner(std::ostream& out) : out_(out) {
    engine::Debug::SetSink([this](const engine::LogLine& line) {
        // A log line during a wait takes the bar's place on the terminal; the next draw brings it back.
        if (barShown_ && progress_) {
            *progress_ << "\r\033[K" << std::flush;
            // Besides noting that the line is clear, this lets Wait redraw at its next check
            // without the 100 ms pause between draws.
            barShown_ = false;
        }
        out_ << line.text << '\n' << std::flush;
    });
    RegisterGameCommands(*this);
}

void Runner::AddCommand(const std::string& name, Command command) {
    AddCommand(name, name, std::move(command));
}

void Runner::AddCommand(const std::string& name, const std::string& help, Command command) {
    // Execute tries the built-in names first and then takes the first match in this list, so a
    // later command with a name already in use shows up in help but is not reached.
    commands_.push_back({name, help, std::move(command)});
}

void Runner::SetProgress(std::ostream* err, double afterWallSeconds) {
    progress_ = err;
    progressAfter_ = afterWallSeconds;
}

Runner::~Runner() {
    // The sink captured this Runner, so it has to go before the object does; a later log line
    // would otherwise use a dead pointer.
    engine::Debug::SetSink({});
}

std::optional<RunnerOptions> Runner::ParseArguments(const std::vector<std::string>& args, std::ostream& out) {
    RunnerOptions options;
    bool dataDirGiven = false;
    bool scriptGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option too. It is taken as it stands, even if it begins with dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                out << "error: " << a << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--script") {
            auto v = value();
            if (!v)
                return std::nullopt;
            options.scriptPath = *v;
            scriptGiven = true;
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v)
                return std::nullopt;
            options.dataDir = *v;
            dataDirGiven = true;
        } else if (a == "--ads") {
            auto v = value();
            if (!v)
                return std::nullopt;
            // The rules are parsed here only to refuse bad ones early; the options keep the text,
            // and Boot parses it again to apply it.
            std::string error;
            if (!AdsScript::ParseOption(*v, error)) {
                out << "error: " << Echo(error) << '\n';
                return std::nullopt;
            }
            options.ads = *v;
        } else if (a == "--consent") {
            auto v = value();
            if (!v)
                return std::nullopt;
            auto script = ConsentScript::ParseOption(*v);
            if (!script) {
                out << "error: --consent needs required, not-required or error, got '" << Echo(*v) << "'\n";
                return std::nullopt;
            }
            options.consent = *script;
        } else if (a == "--remote-config") {
            auto v = value();
            if (!v)
                return std::nullopt;
            std::string why;
            options.remoteConfig = sdk::ScriptedAnalytics::ReadRemoteConfig(*v, why);
            if (!options.remoteConfig) {
                out << "error: --remote-config needs a JSON object file, got '" << Echo(*v) << "' ("
                    << Echo(why) << ")\n";
                return std::nullopt;
            }
        } else if (a == "--now") {
            auto v = value();
            if (!v)
                return std::nullopt;
            options.now = os::DeviceClock::ParseIsoLocal(*v);
            if (!options.now) {
                out << "error: --now needs a local date and time like 2027-03-01T09:00:00, got '" << Echo(*v)
                    << "'\n";
                return std::nullopt;
            }
        } else if (a == "--seed" || a == "--memory-mb") {
            auto v = value();
            if (!v)
                return std::nullopt;
            auto n = WholeNumber(*v);
            // The upper bound is the largest 32-bit int, so neither cast below can overflow. A
            // seed may be 0, a memory size may not.
            if (!n || *n > 2147483647LL || (a == "--memory-mb" && *n <= 0)) {
                out << "error: " << a << " needs a whole number, got '" << Echo(*v) << "'\n";
                return std::nullopt;
            }
            if (a == "--seed") {
                options.seed = static_cast<unsigned>(*n);
            } else {
                options.memoryMB = static_cast<int>(*n);
            }
        } else {
            out << "error: unknown option '" << Echo(a) << "'\n";
            return std::nullopt;
        }
    }
    // Elsewhere an empty path means the default, so a path given as empty has to be refused here,
    // or --data-dir "" would quietly open the default store. The test follows the loop, so with a
    // repeated option the last value counts.
    if (dataDirGiven && options.dataDir.empty()) {
        out << "error: --data-dir needs a directory, got ''\n";
        return std::nullopt;
    }
    if (scriptGiven && options.scriptPath.empty()) {
        out << "error: --script needs a file, got ''\n";
        return std::nullopt;
    }
    return options;
}

// Order matters here: the directory lock comes before the preference store, and the services get
// their settings before scene 0 loads. Each failure prints its own line, so the caller only has to
// stop.
bool Runner::Boot(const RunnerOptions& options) {
    engine::Runtime::Reset();
    // The simulated clock outruns the ad networks' threads: each frame waits for their answers.
    sdk::ScriptedAdNetwork::SetDeterministic(true);
    std::string adsError;
    // ParseArguments has already refused bad rules. Options filled in by code may still hold some;
    // then the list is empty and the game starts with no rule applied.
    for (const auto& rule :
         AdsScript::ParseOption(options.ads, adsError).value_or(std::vector<AdsScript::Rule>{}))
        AdsScript::Apply(rule);
    content::RegisterAll();
    if (options.inMemoryPrefs) {
        engine::PlayerPrefs::OpenInMemory();
    } else {
        const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        // One game per data directory: two would fight over the store's lock.
        std::error_code ec;
        // A failure is not fatal at this point. ec is kept, and if the lock then fails too, its
        // message is shown in place of the lock's own reason.
        fs::create_directories(dataDir, ec);
        std::string why;
        switch (dataDirLock_.Acquire(dataDir, why)) {
            case os::DirectoryLock::Result::Held:
                break;
            case os::DirectoryLock::Result::InUse:
                Error("data directory '" + Echo(dataDir) + "' is in use by another game");
                return false;
            case os::DirectoryLock::Result::Failed:
                Error("cannot use data directory '" + Echo(dataDir) + "' (" + (ec ? ec.message() : why) +
                      ")");
                return false;
        }
        engine::PlayerPrefs::Open(dataDir);
        // The lock keeps out other games that take it, but a program that does not may still hold
        // the store itself, which is known only after trying to open it.
        if (engine::PlayerPrefs::OpenedAs() == engine::PrefsStore::InUse) {
            Error("the preference store in '" + Echo(dataDir) + "' is in use by another program");
            return false;
        }
        // What the game would have sent, the remote configuration it reads, the scheduled notifications.
        sdk::ScriptedAnalytics::SetDataDirectory(dataDir);
        os::LocalNotifications::SetDataDirectory(dataDir);
        // The built walkable surfaces, so the next start reads them instead of building.
        engine::NavWorld::SetCacheDirectory((fs::path(dataDir) / "navcache").string());
    }
    sdk::ScriptedConsent::SetScript(options.consent);
    if (options.remoteConfig)
        sdk::ScriptedAnalytics::SetRemoteValues(*options.remoteConfig);
    // A start in the same process (a test's second start) plays as a fresh program would.
    if (options.seed)
        engine::Random::InitState(*options.seed);
    else
        engine::Random::ResetState();
    // The seed, the memory size and the calendar are set before the first scene loads, so its
    // start-up code already runs with them.
    if (options.memoryMB)
        os::DeviceInfo::SetSystemMemoryOverrideMB(*options.memoryMB);
    os::DeviceClock::StartCalendar(options.now);
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        Error("the build has no scenes to start");
        return false;
    }
    engine::SceneManager::LoadSceneNow(0);
    // The first frame: what the first scene puts on screen when it starts is there for `ui`/`tap`.
    engine::Runtime::Step(kFrame);
    return true;
}

void Runner::Error(const std::string& message) {
    out_ << "error: " << message << '\n' << std::flush;
}

// Returns whether the run goes on, not whether the command worked: a wrong command prints an error
// line and still gives true.
bool Runner::Execute(const std::string& line) {
    if (quit_)
        return false;
    auto words = Words(line);
    // Words come out of the split non-empty, so reading the first character is valid once the list
    // is known to have one.
    if (words.empty() || words[0][0] == '#')
        return true;
    const std::string& cmd = words[0];
    // The list includes the command's own name, hence n + 1. On a mismatch the error is printed
    // here and the caller just skips the command.
    auto arity = [&](std::size_t n) {
        if (words.size() == n + 1)
            return true;
        Error(cmd + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
        return false;
    };
    if (cmd == "tap") {
        if (arity(1))
            Tap(words[1]);
    } else if (cmd == "wait") {
        if (arity(1))
            Wait(words[1]);
    } else if (cmd == "ui") {
        if (arity(0))
            Ui();
    } else if (cmd == "status") {
        if (arity(0))
            Status();
    } else if (cmd == "prefs") {
        if (arity(0))
            Prefs();
    } else if (cmd == "help") {
        if (arity(0))
            Help();
    } else if (cmd == "quit") {
        if (arity(0)) {
            engine::Runtime::SendApplicationQuit();
            quit_ = true;
            return false;
        }
    } else {
        // Registered commands get no arity check here; each receives the words after its name and
        // judges them itself.
        for (auto& c : commands_) {
            if (c.name == cmd) {
                c.command(std::vector<std::string>(words.begin() + 1, words.end()), out_);
                out_ << std::flush;
                return !QuitByGame();
            }
        }
        Error("unknown command '" + Echo(cmd) + "'");
    }
    return !QuitByGame();
}

// Execute asks this after a command has run. When a tap makes the game request a quit, that same
// Execute call returns false and Run reads no further line.
bool Runner::QuitByGame() {
    // The game itself asked to quit (the menu's quit dialog): the run ends as with `quit`.
    if (!os::SystemServices::QuitRequested())
        return false;
    out_ << "the game quit\n" << std::flush;
    engine::Runtime::SendApplicationQuit();
    quit_ = true;
    return true;
}

// The press comes first and the frame after it, so the next command sees the result of the tap.
// When the button is missing or refuses the press, no frame runs and game time stands still.
void Runner::Tap(const std::string& name) {
    engine::Button* button = engine::UIQuery::FindButton(name);
    if (!button) {
        Error("no active button '" + Echo(name) + "'");
        return;
    }
    if (!button->Press()) {
        Error("button '" + Echo(name) + "' is not interactable");
        return;
    }
    // The tap lands inside a frame, so what it queues (a scene load, a destroy) takes effect; the
    // finger is on the screen for that frame.
    engine::Input::SetTouchCount(1);
    engine::Runtime::Step(kFrame);
    // The finger is lifted again, so the frames of a later wait run without a touch.
    engine::Input::SetTouchCount(0);
}

void Runner::Wait(const std::string& seconds) {
    auto v = PlainNumber(seconds);
    if (!v || *v < 0 || *v > 7 * 24 * 3600.0) {
        Error("wait needs a number of seconds between 0 and 604800, got '" + Echo(seconds) + "'");
        return;
    }
    // The frames of Runtime::Advance, run here so a long wait can show how far it has got.
    double total = static_cast<float>(*v);
    // The 1e-6 makes up for rounding, as kFrame is a float slightly above 1/60. For 0.25 s the
    // quotient is about 14.9999992 and still counts as 15 frames. For 1 s it falls just short of
    // 60 by more than that, giving 59 frames and a rest of nearly one frame.
    long frames = static_cast<long>(std::floor(total / kFrame + 1e-6));
    double rest = total - static_cast<double>(frames) * kFrame;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto drawn = started;
    bool drawing = false;
    auto draw = [&](double reached) {
        constexpr int kWidth = 30;
        // At 10 of 60 seconds 5 of the 30 places are filled. The test keeps a total of zero out of
        // the division.
        int filled = total > 0 ? static_cast<int>(kWidth * reached / total) : kWidth;
        char line[160];
        std::snprintf(line, sizeof line, "\rwait [%s%s] %.0f of %.0f s", std::string(filled, '#').c_str(),
                      std::string(kWidth - filled, '.').c_str(), reached, total);
        *progress_ << line << std::flush;
        barShown_ = true;
    };
    for (long i = 0; i < frames; ++i) {
        engine::Runtime::Step(kFrame);
        // The wall clock is read only at frames 0, 64, 128 and so on, which keeps the check cheap
        // in waits of millions of frames.
        if (progress_ && (i & 63) == 0) {
            auto now = Clock::now();
            // The first bar waits for progressAfter_ seconds of wall time. After that it is
            // redrawn at most every 100 ms, or at the next check if a log line has wiped it.
            if (std::chrono::duration<double>(now - started).count() >= progressAfter_ &&
                (!barShown_ || now - drawn >= std::chrono::milliseconds(100))) {
                drawing = true;
                drawn = now;
                draw(static_cast<double>(i + 1) * kFrame);
            }
        }
    }
    // The remainder runs as one shorter frame, so the steps add up to the time asked for. The rest
    // can be a tiny bit below zero after the rounding above, and then no step runs.
    if (rest > 1e-6)
        engine::Runtime::Step(static_cast<float>(rest));
    // This tests drawing and not barShown_, since a log line may have cleared the bar just before
    // the end. The full bar is drawn once and then erased.
    if (drawing) {
        draw(total);
        *progress_ << "\r\033[K" << std::flush;  // the bar goes; the answers stay
        barShown_ = false;
    }
}

void Runner::Help() {
    for (const auto& entry : kBuiltInHelp)
        out_ << entry[1] << '\n';
    // Registered commands follow the built-in ones in the order they were added.
    for (const auto& c : commands_)
        out_ << c.help << '\n';
    out_ << std::flush;
}

void Runner::Status() {
    for (auto& l : StatusLines())
        out_ << l << '\n';
    out_ << std::flush;
}

void Runner::Ui() {
    for (auto& l : engine::UIQuery::DescribeActiveUI())
        out_ << l << '\n';
    for (auto& l : ScrollListLines())
        out_ << l << '\n';
    out_ << std::flush;
}

void Runner::Prefs() {
    for (auto& [key, value] : engine::PlayerPrefs::AllEntries())
        out_ << key << " = " << value << '\n';
    out_ << std::flush;
}

void Runner::Run(std::istream& in, const std::string& prompt) {
    for (;;) {
        if (!prompt.empty())
            out_ << prompt << std::flush;
        std::string line;
        // A last line without a newline is still returned and executed; only the read after it
        // ends the loop.
        if (!std::getline(in, line))
            break;
        if (!Execute(line))
            break;
    }
    if (!prompt.empty() && !quit_)
        out_ << '\n' << std::flush;  // end of input at the prompt: leave the terminal on a new line
}

// Looks at the script first and then the data directory, and reports only the first problem. With
// the store in memory no directory is used, so none is checked.
std::string Runner::CheckOptions(const RunnerOptions& options) {
    if (!options.scriptPath.empty()) {
        if (auto problem = CheckScript(options.scriptPath); !problem.empty())
            return problem;
    }
    if (!options.inMemoryPrefs)
        return CheckDataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
    return {};
}

int Runner::Main(const std::vector<std::string>& args) {
    auto options = ParseArguments(args, std::cout);
    if (!options)
        return 2;
    // Runs before a Runner exists, so a mistyped path is reported before the game starts or
    // anything is written.
    if (auto problem = CheckOptions(*options); !problem.empty()) {
        std::cout << "error: " << problem << '\n';
        return 2;
    }
    std::ifstream script;
    if (!options->scriptPath.empty()) {
        script.open(options->scriptPath);
        // The earlier check does not hold the file open, so it can still vanish or change before
        // this open.
        if (!script) {
            std::cout << "error: cannot read script '" << Echo(options->scriptPath) << "'\n";
            return 2;
        }
    }
    Runner runner(std::cout);
    // The bar goes to standard error, so answers sent to a file or a pipe do not contain it.
    if (::isatty(STDERR_FILENO))
        runner.SetProgress(&std::cerr);
    if (!runner.Boot(*options))
        return 2;
    if (options->scriptPath.empty()) {
        // The greeting and the prompt appear only when standard input is a terminal; piped
        // commands get the bare answers.
        bool person = ::isatty(STDIN_FILENO) != 0;
        if (person)
            std::cout << "openworld: type help for the commands, quit to leave\n" << std::flush;
        runner.Run(std::cin, person ? "> " : "");
    } else {
        runner.Run(script);
    }
    // Commands that fail during the run print their error lines but do not change the exit code,
    // so a script's success has to be judged from the output.
    return 0;
}

}  // namespace app
