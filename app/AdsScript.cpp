/*
 * Turns ad settings written as text into scripts for the two fake ad networks, and reads them back
 * as text. Both parsers produce Rule values whose empty fields act as wildcards, and Apply spreads
 * a rule over the matching pairs of network and format. Lines derives each mode from the networks'
 * own scripts, so no second copy of the settings is kept here. The `ads` command chains these
 * steps: parse, apply, then list.
 */
#include "app/AdsScript.h"

#include <array>
#include <ostream>
#include <sstream>

#include "app/Runner.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace app {

namespace {

constexpr std::array<const char*, 2> kNetworks = {"admob", "max"};
constexpr std::array<const char*, 5> kFormats = {"banner", "mrec", "interstitial", "rewarded", "appopen"};
constexpr std::array<const char*, 4> kModes = {"fill", "fail", "slow", "none"};

template <std::size_t N>
bool OneOf(const std::array<const char*, N>& list, const std::string& word) {
    for (const char* w : list) {
        if (word == w)
            return true;
    }
    return false;
}

// The last case also catches unknown names, so callers must pass only words from kFormats.
sdk::AdFormat FormatOf(const std::string& name) {
    if (name == "banner")
        return sdk::AdFormat::Banner;
    if (name == "mrec")
        return sdk::AdFormat::Mrec;
    if (name == "interstitial")
        return sdk::AdFormat::Interstitial;
    if (name == "rewarded")
        return sdk::AdFormat::Rewarded;
    return sdk::AdFormat::AppOpen;
}

sdk::ScriptedAdNetwork& NetworkOf(const std::string& name) {
    if (name == "max")
        return sdk::MaxSdk::Shared()->network();
    return sdk::AdmobSdk::Shared()->network();
}

// For "none" Apply clears `answers` but leaves `fills` true and latency 0, so `answers` has to be
// tested before latency; otherwise the mode would read as "fill".
std::string ModeOf(const sdk::AdUnitScript& s) {
    if (!s.answers)
        return "none";
    if (!s.fills)
        return "fail";
    return s.latency > 0.0f ? "slow" : "fill";
}

// Puts " or " before the last word and commas before the middle ones: "mode is one of fill, fail,
// slow or none". Any `what` other than "mode" gets the formats.
std::string Choices(const char* what) {
    std::string text = std::string(what) + " is one of ";
    const auto& list = std::string(what) == "mode"
                           ? std::vector<const char*>(kModes.begin(), kModes.end())
                           : std::vector<const char*>(kFormats.begin(), kFormats.end());
    for (std::size_t i = 0; i < list.size(); ++i)
        text += (i ? i + 1 == list.size() ? " or " : ", " : "") + std::string(list[i]);
    return text;
}

}  // namespace

// One bad item rejects the whole text, so no partial list comes back. Rules keep their written
// order: "fail,banner=slow" gives two, and applying them in turn leaves banners slow and the other
// formats failing. An empty item between commas is refused as an unknown mode.
std::optional<std::vector<AdsScript::Rule>> AdsScript::ParseOption(const std::string& text,
                                                                   std::string& error) {
    std::vector<Rule> rules;
    std::stringstream in(text);
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        any = true;
        Rule rule;
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            rule.mode = item;
        } else {
            rule.format = item.substr(0, eq);
            rule.mode = item.substr(eq + 1);
            if (!OneOf(kFormats, rule.format)) {
                error = "--ads: unknown ad format '" + rule.format + "' (" + Choices("format") + ")";
                return std::nullopt;
            }
        }
        if (!OneOf(kModes, rule.mode)) {
            error = "--ads: unknown mode '" + rule.mode + "' (" + Choices("mode") + ")";
            return std::nullopt;
        }
        rules.push_back(rule);
    }
    // getline yields no item at all for empty text, which would otherwise pass as a valid list
    // with no rules.
    if (!any) {
        error = "--ads needs fill, fail, slow or none";
        return std::nullopt;
    }
    return rules;
}

// Optional words are consumed from the left, and exactly one must remain for the mode. "max banner
// slow" stops at i = 2 of 3 and passes; "banner max slow" takes only the format, leaves two words
// and is refused.
std::optional<AdsScript::Rule> AdsScript::ParseCommand(const std::vector<std::string>& words,
                                                       std::string& error) {
    Rule rule;
    std::size_t i = 0;
    if (i < words.size() && OneOf(kNetworks, words[i]))
        rule.network = words[i++];
    if (i < words.size() && OneOf(kFormats, words[i]))
        rule.format = words[i++];
    if (i + 1 != words.size() || !OneOf(kModes, words[i])) {
        error = "ads needs [admob|max] [FORMAT] MODE, where " + Choices("mode") + " and " + Choices("format");
        return std::nullopt;
    }
    rule.mode = words[i];
    return rule;
}

void AdsScript::Apply(const Rule& rule) {
    for (const char* network : kNetworks) {
        if (!rule.network.empty() && rule.network != network)
            continue;
        for (const char* format : kFormats) {
            if (!rule.format.empty() && rule.format != format)
                continue;
            sdk::ScriptedAdNetwork& n = NetworkOf(network);
            // Starts from the current script so that fields not set below keep their values. The
            // five that are set are written for every mode, so going from slow to fill also brings
            // latency back to 0.
            sdk::AdUnitScript script = n.Script(FormatOf(format), "");
            script.answers = rule.mode != "none";
            script.fills = rule.mode != "fail";
            script.errorCode = 2;
            script.message = "Network error";
            script.latency = rule.mode == "slow" ? kSlowSeconds : 0.0f;
            n.SetScript(FormatOf(format), script);
        }
    }
}

std::vector<std::string> AdsScript::Lines() {
    std::vector<std::string> lines;
    for (const char* network : kNetworks) {
        for (const char* format : kFormats) {
            lines.push_back(std::string("ads ") + network + " " + format + " " +
                            ModeOf(NetworkOf(network).Script(FormatOf(format), "")));
        }
    }
    return lines;
}

void AdsScript::Register(Runner& runner) {
    runner.AddCommand("ads", "ads [[admob|max] [FORMAT] fill|fail|slow|none]: what the ad networks answer",
                      [](const std::vector<std::string>& args, std::ostream& out) {
                          if (!args.empty()) {
                              std::string error;
                              auto rule = ParseCommand(args, error);
                              if (!rule) {
                                  out << "error: " << error << '\n';
                                  return;
                              }
                              Apply(*rule);
                          }
                          for (const auto& line : Lines())
                              out << line << '\n';
                      });
}

}  // namespace app
