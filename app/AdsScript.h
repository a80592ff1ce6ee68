#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

class Runner;

/// What the two fake ad networks answer in the runner, per network and format: `fill` (at once),
/// `fail` (the load fails with code 2, "Network error"), `slow` (fills after 5 s) or `none`
/// (requests go unanswered). Set by `--ads` before the game boots and by the `ads` command.
class AdsScript {
public:
    static constexpr float kSlowSeconds = 5.0f;

    /// One setting; an empty network or format means all of them.
    struct Rule {
        std::string network;  // "admob", "max" or empty
        std::string format;   // "banner", "mrec", "interstitial", "rewarded", "appopen" or empty
        std::string mode;     // "fill", "fail", "slow", "none"
    };

    /// Reads `--ads` text: comma-separated items, each MODE or FORMAT=MODE (later items win).
    /// Returns nothing and sets `error` on a bad item.
    static std::optional<std::vector<Rule>> ParseOption(const std::string& text, std::string& error);
    /// Reads the words after `ads`: [admob|max] [FORMAT] MODE.
    static std::optional<Rule> ParseCommand(const std::vector<std::string>& words, std::string& error);
    /// Applies `rule` to the process's two networks.
    static void Apply(const Rule& rule);
    /// One line per network and format: "ads NETWORK FORMAT MODE".
    static std::vector<std::string> Lines();
    /// Adds the `ads` command.
    static void Register(Runner& runner);
};

}  // namespace app
