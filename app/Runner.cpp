#include "app/Runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "content/Content.h"
#include "platform/engine/Engine.h"
#include "platform/os/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIQuery.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/openworld";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/openworld";
    return "openworld-data";
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::optional<double> ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v))
            return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

Runner::Runner(std::ostream& out) : out_(out) {
    engine::Debug::SetSink([this](const engine::LogLine& line) { out_ << line.text << '\n' << std::flush; });
    RegisterGameCommands(*this);
}

void Runner::AddCommand(const std::string& name, Command command) {
    commands_.emplace_back(name, std::move(command));
}

Runner::~Runner() {
    engine::Debug::SetSink({});
}

std::optional<RunnerOptions> Runner::ParseArguments(const std::vector<std::string>& args, std::ostream& out) {
    RunnerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v)
                return std::nullopt;
            options.dataDir = *v;
        } else if (a == "--now") {
            auto v = value();
            if (!v)
                return std::nullopt;
            options.now = os::DeviceClock::ParseIsoLocal(*v);
            if (!options.now) {
                out << "error: --now needs a local date and time like 2027-03-01T09:00:00, got '" << *v
                    << "'\n";
                return std::nullopt;
            }
        } else if (a == "--seed" || a == "--memory-mb") {
            auto v = value();
            if (!v)
                return std::nullopt;
            auto n = ParseNumber(*v);
            if (!n || *n < 0 || *n != static_cast<double>(static_cast<long long>(*n)) || *n > 2147483647.0 ||
                (a == "--memory-mb" && *n <= 0)) {
                out << "error: " << a << " needs a whole number, got '" << *v << "'\n";
                return std::nullopt;
            }
            if (a == "--seed") {
                options.seed = static_cast<unsigned>(*n);
            } else {
                options.memoryMB = static_cast<int>(*n);
            }
        } else {
            out << "error: unknown option '" << a << "'\n";
            return std::nullopt;
        }
    }
    return options;
}

bool Runner::Boot(const RunnerOptions& options) {
    engine::Runtime::Reset();
    content::RegisterAll();
    if (options.inMemoryPrefs) {
        engine::PlayerPrefs::OpenInMemory();
    } else {
        const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        engine::PlayerPrefs::Open(dataDir);
        // What the game would have sent, and the remote configuration it reads.
        sdk::ScriptedAnalytics::SetDataDirectory(dataDir);
    }
    if (options.seed)
        engine::Random::InitState(*options.seed);
    if (options.memoryMB)
        os::DeviceInfo::SetSystemMemoryOverrideMB(*options.memoryMB);
    os::DeviceClock::StartCalendar(options.now);
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        Error("the build has no scenes to start");
        return false;
    }
    engine::SceneManager::LoadSceneNow(0);
    return true;
}

void Runner::Error(const std::string& message) {
    out_ << "error: " << message << '\n' << std::flush;
}

bool Runner::Execute(const std::string& line) {
    if (quit_)
        return false;
    auto words = Words(line);
    if (words.empty() || words[0][0] == '#')
        return true;
    const std::string& cmd = words[0];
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
    } else if (cmd == "quit") {
        if (arity(0)) {
            engine::Runtime::SendApplicationQuit();
            quit_ = true;
            return false;
        }
    } else {
        for (auto& [name, command] : commands_) {
            if (name == cmd) {
                command(std::vector<std::string>(words.begin() + 1, words.end()), out_);
                out_ << std::flush;
                return true;
            }
        }
        Error("unknown command '" + cmd + "'");
    }
    return true;
}

void Runner::Tap(const std::string& name) {
    engine::Button* button = engine::UIQuery::FindButton(name);
    if (!button) {
        Error("no active button '" + name + "'");
        return;
    }
    if (!button->Press()) {
        Error("button '" + name + "' is not interactable");
        return;
    }
    // The tap lands inside a frame, so what it queues (a scene load, a destroy) takes effect.
    engine::Runtime::Step(kFrame);
}

void Runner::Wait(const std::string& seconds) {
    auto v = ParseNumber(seconds);
    if (!v || *v < 0 || *v > 7 * 24 * 3600.0) {
        Error("wait needs a number of seconds between 0 and 604800, got '" + seconds + "'");
        return;
    }
    engine::Runtime::Advance(static_cast<float>(*v), kFrame);
}

void Runner::Status() {
    for (auto& l : StatusLines())
        out_ << l << '\n';
    out_ << std::flush;
}

void Runner::Ui() {
    for (auto& l : engine::UIQuery::DescribeActiveUI())
        out_ << l << '\n';
    out_ << std::flush;
}

void Runner::Prefs() {
    for (auto& [key, value] : engine::PlayerPrefs::AllEntries())
        out_ << key << " = " << value << '\n';
    out_ << std::flush;
}

void Runner::Run(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        if (!Execute(line))
            break;
    }
}

int Runner::Main(const std::vector<std::string>& args) {
    auto options = ParseArguments(args, std::cout);
    if (!options)
        return 2;
    Runner runner(std::cout);
    if (!runner.Boot(*options))
        return 2;
    if (options->scriptPath.empty()) {
        runner.Run(std::cin);
    } else {
        std::ifstream script(options->scriptPath);
        if (!script) {
            runner.Error("cannot read script '" + options->scriptPath + "'");
            return 2;
        }
        runner.Run(script);
    }
    return 0;
}

}  // namespace app
